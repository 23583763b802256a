/*
 * Runs one coroutine from the object's start, which waits, picks a random angle and creates an
 * object, until the count is reached.
 */
#include "game/demo/DemoSpawner.h"

#include <cmath>

#include "engine/scene/Host.h"

namespace Sim {

void DemoSpawner::OnStart() { StartRoutine(SpawnLoop()); }

engine::Routine DemoSpawner::SpawnLoop() {
    while (_spawned < count) {
        co_await engine::WaitSeconds{interval};
        const float angle = GetRandom().Range(0.0f, 6.2831853f);
        // Angle 0 gives an offset of (radius, 0, 0); the height stays that of the spawner.
        const glm::vec3 at = Object().Position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius;
        engine::Require(prefab, "prefab");
        engine::GameObject& made = *GetHost().Instantiate(prefab, at);
        // Counts only after the object was made, so the first gets the suffix 1.
        made.SetName(made.Name() + " " + std::to_string(++_spawned));
        GetLog().Line("Spawned " + made.Name());
    }
}

}  // namespace Sim
