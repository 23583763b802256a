#include "game/simulation/SimulationModule.h"

#include "engine/scene/Host.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Harvest.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TickManager.h"
#include "game/simulation/Tree.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

void InstallSimulation(engine::Host& host) {
    host.Types().Add<TickManager>();
    host.Types().Add<GlobalManager>();
    host.Types().Add<GrowthManager>();
    host.Types().Add<PlantGrowth>();
    host.Types().Add<TreeGrowth>();
    host.Types().Add<Tree>();
    host.Types().Add<Harvest>();
}

}  // namespace Sim
