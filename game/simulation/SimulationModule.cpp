/*
 * Adds the simulation's component types to the host's type registry: the clock, the managers, and
 * the plant, tree and harvest components. It creates no objects and starts nothing; a new
 * component type of this module is added here too.
 */
#include "game/simulation/SimulationModule.h"

#include "engine/scene/Host.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Harvest.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TickManager.h"
#include "game/simulation/Tree.h"
#include "game/simulation/TreeCrop.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

void InstallSimulation(engine::Host& host) {
    host.GetTypes().Add<TickManager>();
    host.GetTypes().Add<GlobalManager>();
    host.GetTypes().Add<GrowthManager>();
    host.GetTypes().Add<PlantGrowth>();
    host.GetTypes().Add<TreeGrowth>();
    host.GetTypes().Add<Tree>();
    host.GetTypes().Add<TreeCrop>();
    host.GetTypes().Add<Harvest>();
}

}  // namespace Sim
