#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Declaration.h"

namespace Sim {

// The front end: the consent panel on the first run, the publisher's privacy policy and
// terms of use, play, and the crafting panel on the C key. An overlay in its own scene.
class MainMenu : public engine::Component {
    HOMESTEAD_COMPONENT(MainMenu)
public:
    static void Declare(engine::Declaration<MainMenu>& d);

    engine::ObjectRef uiMenu;
    engine::ObjectRef panelCrafting;  // carries a CraftUIController
    engine::ObjectRef panelGdpr;      // inactive until shown

    // The publisher's site ("https://host"), fixed when the game is built: the pages'
    // addresses are no scene data, so no scene file can point the menu anywhere else.
    static const std::string_view PublisherSite;

    MainMenu();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ShowGDPR();
    void CloseGDPR();
    void OpenPrivacy();
    void OpenTerms();
    // Hides the menu only: the menu lies over the running scene, so nothing is loaded.
    void PressToPlay();
    void ClosePanelCrafting();

    const std::string& PrivacyUrl() const { return _privacyUrl; }
    const std::string& TermsUrl() const { return _termsUrl; }

private:
    std::string _privacyUrl;
    std::string _termsUrl;
    bool _gdprShowed = false;
};

}  // namespace Sim
