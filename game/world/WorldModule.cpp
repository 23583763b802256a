#include "game/world/WorldModule.h"

#include "engine/scene/Host.h"
#include "game/world/BuildController.h"
#include "game/world/CellsDebugKey.h"
#include "game/world/GenerationController.h"
#include "game/world/MapFixture.h"
#include "game/world/MapController.h"

namespace Sim {

void InstallWorld(engine::Host& host) {
    host.Types().Add<MapController>();
    host.Types().Add<GenerationController>();
    host.Types().Add<BuildController>();
    host.Types().Add<CellsDebugKey>();
    host.Types().Add<MapFixture>();
}

}  // namespace Sim
