/*
 * Adds the component types of the world, from the map and its edge to building and the meadow, to
 * the host's type registry. Nothing is created here; the call only makes the types known.
 */
#include "game/world/WorldModule.h"

#include "engine/scene/Host.h"
#include "game/world/BuildController.h"
#include "game/world/CellsDebugKey.h"
#include "game/world/GenerationController.h"
#include "game/world/MapFixture.h"
#include "game/world/MapController.h"
#include "game/world/MapEdge.h"
#include "game/world/MeadowGenerator.h"

namespace Sim {

void InstallWorld(engine::Host& host) {
    host.GetTypes().Add<MapController>();
    host.GetTypes().Add<GenerationController>();
    host.GetTypes().Add<BuildController>();
    host.GetTypes().Add<CellsDebugKey>();
    host.GetTypes().Add<MapFixture>();
    host.GetTypes().Add<MapEdge>();
    host.GetTypes().Add<MeadowGenerator>();
}

}  // namespace Sim
