/*
 * Works out, for each entry of kButtons, whether the scene holds a component that reacts to its
 * key. InputMapper asks again only when the scene's name changes and hands the result to the touch
 * layer, so a component added later in the same scene does not bring its button up.
 */
#include "app/input/SceneButtons.h"

#include "engine/scene/Host.h"
#include "game/player/PlayerController.h"
#include "game/player/ToolUse.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIAnimatedWindow.h"

namespace app {

namespace {
// Whether a window of the scene opens with this key.
bool WindowOpensWith(const engine::Host& host, engine::Key key) {
    bool found = false;
    // Both passes share this closure, so an earlier match has to be kept; a plain assignment would
    // let the last window visited decide.
    auto check = [&](const platform::InventoryWindow& w) { found = found || w.toggleKey == engine::KeyName(key); };
    host.ForEachComponent<platform::InventoryWindow>(check);
    host.ForEachComponent<Sim::UIAnimatedWindow>(check);
    return found;
}
}  // namespace

std::array<bool, TouchControls::kButtons.size()> ButtonsTheSceneAnswers(const engine::Host& host) {
    std::array<bool, TouchControls::kButtons.size()> answered{};
    for (std::size_t i = 0; i < answered.size(); ++i) {
        switch (TouchControls::kButtons[i].key) {
            case engine::Key::F: answered[i] = host.FindComponent<Sim::ToolUse>() != nullptr; break;
            case engine::Key::Space: answered[i] = host.FindComponent<Sim::PlayerController>() != nullptr; break;
            case engine::Key::C: answered[i] = host.FindComponent<Sim::MainMenu>() != nullptr; break;
            case engine::Key::Escape: answered[i] = host.FindComponent<Sim::PauseMenu>() != nullptr; break;
            default: answered[i] = WindowOpensWith(host, TouchControls::kButtons[i].key); break;
        }
    }
    return answered;
}

}  // namespace app
