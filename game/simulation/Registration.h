#pragma once
#include "engine/scene/ObjectRef.h"

namespace engine {
class Host;
}

namespace Sim {

class GrowthManager;

// The scene object that carries the growth registry; plants and trees find it by this name.
inline constexpr const char* kSystemsObject = "Systems";

// The registry on the active object named "Systems"; empty when there is none.
engine::ComponentRef<GrowthManager> FindGrowthManager(engine::Host& host);

// value held to [0, max] for ages and ripening counters; tested against 0 first, so data with a
// max below 0 gives max instead of failing. Inline: a tick's walk ripens with it.
inline float ClampFromZero(float value, float max) {
    if (value < 0) return 0;
    if (value > max) return max;
    return value;
}

}  // namespace Sim
