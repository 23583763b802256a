#include "game/world/CellsDebugKey.h"

#include "engine/scene/Host.h"

namespace Sim {

void CellsDebugKey::Declare(engine::Declaration<CellsDebugKey>& d) {
    d.Field("mapController", &CellsDebugKey::mapController);
}

// The routine is the map's own, so it ends with the map.
void CellsDebugKey::OnFrame() {
    if (!GetHost().GetInput().GetKeyDown(Key)) return;
    MapController& map = engine::Require(mapController, "mapController");
    map.StartRoutine(map.DrawCells());
}

}  // namespace Sim
