#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Declaration.h"
#include "game/world/MapController.h"

namespace Sim {

// Marks a fixed piece of the scene (a house, a door, a portal, a path) that takes up map
// cells: when created it enters its footprint, centred under it, into the map, so the
// generator grows nothing there and build mode reports the cells taken. The map must come
// before its fixed pieces in the scene, so that its cells are laid out (and a saved world
// restored) by then, and generation comes only after every creation step.
class MapFixture : public engine::Component {
    HOMESTEAD_COMPONENT(MapFixture)
public:
    static void Declare(engine::Declaration<MapFixture>& d);

    engine::ComponentRef<MapController> mapController;
    glm::vec2 size{1, 1};  // cells along x, then along z

    void OnCreate() override;
};

}  // namespace Sim
