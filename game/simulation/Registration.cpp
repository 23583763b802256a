/*
 * Finds the systems object through the host; without one, an empty reference is returned instead
 * of querying a null object.
 */
#include "game/simulation/Registration.h"

#include "engine/scene/Host.h"
#include "game/simulation/GrowthManager.h"

namespace Sim {

engine::ComponentRef<GrowthManager> FindGrowthManager(engine::Host& host) {
    engine::GameObject* systems = host.Find(kSystemsObject);
    return systems ? systems->GetComponentRef<GrowthManager>() : engine::ComponentRef<GrowthManager>();
}

}  // namespace Sim
