/*
 * Runs a binding when F goes down while the player stands in the trigger. Enter and exit keep
 * _inside and the HUD prompt in step, ignoring objects not tagged Player, and OnFrame reads only
 * the flag and the key.
 */
#include "game/survival/UseSpot.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "game/survival/SurvivalHud.h"

namespace Sim {

void UseSpot::Declare(engine::Declaration<UseSpot>& d) {
    d.Field("action", &UseSpot::action).Field("onUse", &UseSpot::onUse).State("_inside", &UseSpot::_inside);
}

void UseSpot::OnFrame() {
    if (!_inside || !GetHost().GetInput().GetKeyDown(engine::Key::F)) return;
    if (onUse) onUse.Invoke();
}

void UseSpot::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    _inside = true;
    if (auto* hud = SurvivalHud::Of(GetHost())) hud->SetPrompt(action);
}

void UseSpot::OnTriggerExit(engine::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    _inside = false;
    if (auto* hud = SurvivalHud::Of(GetHost())) hud->SetPrompt("");
}

}  // namespace Sim
