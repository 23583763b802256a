#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/world/GenerationController.h"
#include "game/world/MapController.h"
#include "support/TestHost.h"

namespace test {

// A host with a small item database (buildings of several footprints and kinds) and a
// scene "W" with a map of the given bounds and, when asked, a generation controller.
// Object numbers: 0 Bush (Grass 1x1), 1 Oak (Tree 1x1), 2 Hut (NPCHouse 3x2), 3 Wall
// (Building 2x1), 4 Flat (Building 0x0), 5 Cap (Shroom 1x1), 6 Fern (Grass 1x1).
class WorldFixture {
public:
    explicit WorldFixture(const std::string& data = {});
    // Writes the scene, loads it and runs its first frame; objects (a JSON list's entries,
    // without the brackets) follow the map.
    void Load(glm::vec3 startPos, glm::vec3 endPos, bool withGeneration = false, const std::string& objects = {});
    // Unloads (the map saves) and loads the same scene again on the same data directory.
    void Reload();

    Sim::MapController& Map();
    Sim::GenerationController* Generation();
    // Every start cell: "x,z:Name", in key order.
    std::vector<std::string> Placed();

    TestHost host;

private:
    std::string _scene;
};

}  // namespace test
