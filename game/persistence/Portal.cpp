#include "game/persistence/Portal.h"

#include "engine/scene/Host.h"
#include "game/audio/Sounds.h"
#include "game/persistence/SaveLoadSystem.h"

namespace Sim {

void Portal::OnContactStart(const engine::Contact&) { OpenPortalPanel(); }

void Portal::OpenPortalPanel() {
    engine::GameObject& panel = engine::Require(panelPortal, "panelPortal");
    if (!panel.ActiveSelf()) PlaySound(GetHost(), "window_open");
    panel.SetActive(true);
    SetupPortalPanel();
}

void Portal::SetupPortalPanel() {
    engine::UiText& description = engine::Require(textPortalDesc, "textPortalDesc");
    engine::UiButton& button = engine::Require(portalButton, "portalButton");
    description.SetText(portalEnable ? textPortalEnable : textPortalDisable);
    button.interactable = portalEnable;
}

void Portal::ClosePortalPanel() { engine::Require(panelPortal, "panelPortal").SetActive(false); }

void Portal::Use() {
    auto* saveLoad = GetHost().FindComponent<SaveLoadSystem>();
    if (!saveLoad) throw engine::Error("the scene has no SaveLoadSystem; staying here");
    // The records are taken now; the file is written while the next scene loads, and that
    // scene's load of it waits for this save in the save system's order.
    saveLoad->SaveInventory();
    // Heard on through the scene change: effects outlive the scene that started them.
    PlaySound(GetHost(), "portal");
    GetHost().LoadScene(sceneToLoad);
}

}  // namespace Sim
