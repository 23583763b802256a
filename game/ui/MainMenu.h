#pragma once
#include <string>

#include "engine/data/Declaration.h"

namespace Sim {

// The front end: the consent panel on the first run, the publisher's privacy policy and
// terms of use, play, and the crafting panel on the C key. An overlay in its own scene.
class MainMenu : public engine::Component {
    HOMESTEAD_COMPONENT(MainMenu)
public:
    static void Declare(engine::Declaration<MainMenu>& d);

    engine::ObjectRef uiMenu;
    engine::ObjectRef panelCrafting;  // carries a CraftUIController
    // The publisher's site, "https://host" with nothing after the host: the two pages'
    // addresses are built from it, so a change of site is a data change, not a code change.
    std::string publisherSite;
    engine::ObjectRef panelGdpr;  // inactive until shown

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ShowGDPR();
    void CloseGDPR();
    void OpenPrivacy();
    void OpenTerms();
    // Hides the menu and lets game time run: the menu lies over the running scene, so
    // nothing is loaded.
    void PressToPlay();
    void ClosePanelCrafting();

    const std::string& PrivacyUrl() const { return _privacyUrl; }
    const std::string& TermsUrl() const { return _termsUrl; }

private:
    void BuildAddresses();
    void ShowTitleOnce();
    void OpenAddress(const std::string& url);

    std::string _privacyUrl;
    std::string _termsUrl;
    bool _gdprShowed = false;
};

}  // namespace Sim
