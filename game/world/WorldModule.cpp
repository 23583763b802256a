#include "game/world/WorldModule.h"

#include "engine/core/Host.h"
#include "game/world/BuildController.h"
#include "game/world/GenerationController.h"
#include "game/world/MapController.h"
#include "game/world/MeadowGenerator.h"

namespace Sim {

void InstallWorld(engine::Host& host) {
    host.Types().Add<MapController>();
    host.Types().Add<GenerationController>();
    host.Types().Add<BuildController>();
    host.Types().Add<MeadowGenerator>();
}

}  // namespace Sim
