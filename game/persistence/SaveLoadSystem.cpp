#include "game/persistence/SaveLoadSystem.h"

#include <glm/vec3.hpp>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "platform/save/SaveSystem.h"

namespace Sim {

void SaveLoadSystem::OnStart() {
    // Neither load is waited for: each places what it read whenever it arrives.
    StartRoutine(LoadPlayer());
}

void SaveLoadSystem::OnFrame() {
    if (!GetHost().GetInput().GetKeyDown(engine::Key::F1)) return;
    GetLog().Line("Save all");
    StartRoutine(SavePlayer());
}

platform::SaveSystem& SaveLoadSystem::Saves() const { return platform::SaveSystem::Of(GetHost()); }

engine::Routine SaveLoadSystem::SavePlayer() {
    const glm::vec3 position = engine::Require(player, "player").Position();
    co_await Saves().Save(_playerId, position);
}

engine::Routine SaveLoadSystem::LoadPlayer() {
    // The object named now: a later change of the field does not redirect this load.
    const engine::ObjectRef target = player;
    engine::Require(target, "player");
    const glm::vec3 position = co_await Saves().Load<glm::vec3>(_playerId);
    // Only the position: rotation, velocity and animation stay as they are.
    engine::Require(target, "player").SetPosition(position);
}

}  // namespace Sim
