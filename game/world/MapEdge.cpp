#include "game/world/MapEdge.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Host.h"

namespace Sim {

void MapEdge::Declare(engine::Declaration<MapEdge>& d) {
    d.Field("mapController", &MapEdge::mapController).Field("height", &MapEdge::height).Field("thickness", &MapEdge::thickness);
}

// The grid's cells are centred on whole coordinates, so the map covers half a cell more than
// its first and last cell positions on every side. The walls reach below the floor too, so
// that a farmer sunk into the ground at the border still meets them.
void MapEdge::OnCreate() {
    const MapController& map = engine::Require(mapController, "mapController");
    const CellGrid& cells = map.Cells();
    if (cells.Width() <= 0 || cells.Depth() <= 0) return;
    if (!(height > 0) || !(thickness > 0) || !std::isfinite(height) || !std::isfinite(thickness)) {
        GetLog().Line(GetHost().Describe(*this) + ": height and thickness must be above 0; using 4 and 1");
        height = 4;
        thickness = 1;
    }
    const glm::vec3 start = map.StartPos();
    const float x0 = start.x - 0.5f, x1 = start.x + float(cells.Width()) - 0.5f;
    const float z0 = start.z - 0.5f, z1 = start.z + float(cells.Depth()) - 0.5f;
    const float y0 = start.y - 1, y1 = start.y + height, t = thickness;
    Wall("EdgeWest", {x0 - t, y0, z0 - t}, {x0, y1, z1 + t});
    Wall("EdgeEast", {x1, y0, z0 - t}, {x1 + t, y1, z1 + t});
    Wall("EdgeSouth", {x0, y0, z0 - t}, {x1, y1, z0});
    Wall("EdgeNorth", {x0, y0, z1}, {x1, y1, z1 + t});
}

void MapEdge::Wall(const char* name, glm::vec3 low, glm::vec3 high) {
    engine::GameObject& wall = GetHost().CreateObject(name, &Object());
    wall.SetTag("Edge");
    wall.SetPosition((low + high) * 0.5f);
    wall.AddComponent<engine::BoxCollider>().size = high - low;
}

}  // namespace Sim
