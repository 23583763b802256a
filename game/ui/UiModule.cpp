/*
 * Connects the game's user interface to an engine host: component classes are registered by type
 * alone, while the session, the settings and the key bindings are handed over as finished systems.
 */
#include "game/ui/UiModule.h"

#include "engine/replay/KeyBindings.h"
#include "engine/scene/Host.h"
#include "game/ui/CraftItemController.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/CraftUIController.h"
#include "game/ui/GameSettings.h"
#include "game/ui/Hotbar.h"
#include "game/ui/HoverTip.h"
#include "game/ui/InventoryItemController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MessageFeed.h"
#include "game/ui/PanelItemActionsController.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Session.h"
#include "game/ui/ScrollList.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/ShownWhileExists.h"
#include "game/ui/StackLayout.h"
#include "game/ui/UIAnimatedWindow.h"
#include "game/ui/UIManager.h"

namespace Sim {

namespace {
// Every action a key starts, with the key the game's code reads for it.
std::vector<engine::KeyBindings::Action> GameActions() {
    using engine::Key;
    // BuildController::OnFrame tests Key::F itself to place a building, so changing F in the Use
    // entry alone would leave build mode still testing F. Escape, which cancels build mode there,
    // has no entry in this list.
    return {{"Forward", Key::W},   {"Backward", Key::S},   {"Left", Key::A},       {"Right", Key::D},
            {"Jump", Key::Space},  {"Use", Key::F},        {"Inventory", Key::I},  {"Crafting", Key::C},
            {"Save", Key::F1},     {"Turn left", Key::Q},  {"Turn right", Key::E},  {"Help", Key::H},
            {"Frame rate", Key::F3}, {"Full screen", Key::F11}, {"Build", Key::B}};
}
}  // namespace

// Adds no UrlOpener, and UrlOpener::Open returns false on a host that has none.
void InstallUi(engine::Host& host) {
    host.GetTypes().Add<InventoryItemController>();
    host.GetTypes().Add<PanelItemActionsController>();
    host.GetTypes().Add<UIManager>();
    host.GetTypes().Add<UIAnimatedWindow>();
    host.GetTypes().Add<ShownWhileExists>();
    host.GetTypes().Add<StackLayout>();
    host.GetTypes().Add<ScrollList>();
    host.GetTypes().Add<HoverTip>();
    host.GetTypes().Add<MainMenu>();
    host.GetTypes().Add<CraftUIController>();
    host.GetTypes().Add<CraftItemController>();
    host.GetTypes().Add<CraftItemNeededController>();
    host.GetTypes().Add<MessageFeed>();
    host.GetTypes().Add<PauseMenu>();
    host.GetTypes().Add<SettingsScreen>();
    host.GetTypes().Add<Hotbar>();
    // The unique_ptr passes ownership, so the host decides how long each system lives.
    host.AddSystem(std::make_unique<Session>());
    host.AddSystem(std::make_unique<GameSettings>(host));
    // Load is called on what AddSystem returns, because the temporary unique_ptr has already been
    // given away and no local name for the bindings remains.
    host.AddSystem(std::make_unique<engine::KeyBindings>(GameActions())).Load(host.GetSettings(), host.GetLog());
}

}  // namespace Sim
