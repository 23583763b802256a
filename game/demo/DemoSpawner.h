#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// Keeps the small Demo scene busy for the headless runner's tests: every `interval` seconds
// it creates one `prefab` at a place on a ring around itself, up to `count`, and logs it.
class DemoSpawner : public engine::Component {
    HOMESTEAD_COMPONENT(DemoSpawner)
public:
    static void Declare(engine::Declaration<DemoSpawner>& d) {
        d.Field("prefab", &DemoSpawner::prefab)
            .Field("interval", &DemoSpawner::interval)
            .Field("count", &DemoSpawner::count)
            .Field("radius", &DemoSpawner::radius)
            .State("_spawned", &DemoSpawner::_spawned);
    }

    engine::TemplateRef prefab;
    float interval = 1.0f;
    int count = 5;
    float radius = 3.0f;

    void OnStart() override;

private:
    engine::Routine SpawnLoop();
    int _spawned = 0;
};

}  // namespace Sim
