#pragma once
#include <string>

#include "engine/scene/Declaration.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace Sim {

// A way to another scene. Any body that collides with it opens its panel, which says
// whether the portal can be used and lets its button be pressed only then. Using it saves
// the inventory and loads the portal's scene without waiting for the save to finish.
class Portal : public engine::Component {
    HOMESTEAD_COMPONENT(Portal)
public:
    static void Declare(engine::Declaration<Portal>& d) {
        d.Field("sceneToLoad", &Portal::sceneToLoad)
            .Field("portalEnable", &Portal::portalEnable)
            .Field("panelPortal", &Portal::panelPortal)
            .Field("textPortalDesc", &Portal::textPortalDesc)
            .Field("textPortalEnable", &Portal::textPortalEnable)
            .Field("textPortalDisable", &Portal::textPortalDisable)
            .Field("portalButton", &Portal::portalButton)
            .Operation("Use", &Portal::Use)
            .Operation("ClosePortalPanel", &Portal::ClosePortalPanel);
    }

    std::string sceneToLoad;
    bool portalEnable = false;
    engine::ObjectRef panelPortal;
    engine::ComponentRef<engine::UiText> textPortalDesc;
    std::string textPortalEnable;
    std::string textPortalDisable;
    engine::ComponentRef<engine::UiButton> portalButton;

    // Only the flag: an open panel shows the change at the next collision.
    bool PortalEnable() const { return portalEnable; }
    void SetPortalEnable(bool enable) { portalEnable = enable; }

    void OnContactStart(const engine::Contact& contact) override;

    void ClosePortalPanel();
    // Bound to the panel's button; the button's interactable flag is the only guard.
    void Use();

private:
    void OpenPortalPanel();
    void SetupPortalPanel();
};

}  // namespace Sim
