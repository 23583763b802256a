#include "game/simulation/Registration.h"

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"

namespace Sim {

engine::ComponentRef<GrowthManager> FindGrowthManager(engine::Host& host) {
    engine::GameObject* systems = host.Find(kSystemsObject);
    return systems ? systems->GetComponentRef<GrowthManager>() : engine::ComponentRef<GrowthManager>();
}

float ClampFromZero(float value, float max) {
    if (value < 0) return 0;
    if (value > max) return max;
    return value;
}

}  // namespace Sim
