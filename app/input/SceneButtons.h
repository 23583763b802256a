#pragma once
#include <array>

#include "app/input/TouchControls.h"

namespace engine {
class Host;
}

namespace app {

// Which of the touch layer's buttons the scene answers: Use a tool user, Jump a character,
// Craft the crafting screen, Bag and Build a window their key opens, Pause the pause menu. A
// scene without them (the meadow has no bag, crafting or build menu) shows no
// button that would do nothing.
std::array<bool, TouchControls::kButtons.size()> ButtonsTheSceneAnswers(const engine::Host& host);

}  // namespace app
