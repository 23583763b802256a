#pragma once
#include "engine/scene/Declaration.h"
#include "game/world/MapController.h"

namespace Sim {

// Walls nobody sees around the map's cells, so the farmer cannot walk off the world: the
// ground may reach further than the map for the view, but past it there is nothing to do and,
// at the ground's end, nothing to stand on. When created it puts four solid boxes, tagged
// "Edge", just outside the cells of the map it names (an empty map gets none), tall enough
// that no jump clears them. The map must come before it in the scene.
class MapEdge : public engine::Component {
    HOMESTEAD_COMPONENT(MapEdge)
public:
    static void Declare(engine::Declaration<MapEdge>& d);

    engine::ComponentRef<MapController> mapController;
    float height = 4;     // above the map's floor
    float thickness = 1;  // outwards from the cells' outer sides

    void OnCreate() override;

private:
    void Wall(const char* name, glm::vec3 low, glm::vec3 high);
};

}  // namespace Sim
