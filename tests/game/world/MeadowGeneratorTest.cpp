#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"
#include "game/world/MeadowGenerator.h"
#include "support/TestHost.h"

namespace {

// Where the generator put its flowers ("F") and bushes ("B") on a 40 x 40 map, by seed.
std::vector<std::pair<std::string, glm::vec3>> Grow(int seed) {
    test::TestHost host;
    host.WriteAsset("templates/plants/F.json", R"({"name": "F"})");
    host.WriteAsset("templates/plants/B.json", R"({"name": "B"})");
    host.WriteAsset("items/Items.json", R"({"definitions": []})");
    host.WriteAsset("scenes/M.json", R"({"objects": [
      {"id": "map", "name": "Map", "components": [{"type": "MapController", "fields": {
         "itemDefinitionDatabase": "Items", "startPos": [0, 0, 0], "endPos": [39, 0, 39]}}]},
      {"name": "Vegetation", "components": [{"type": "MeadowGenerator", "fields": {"mapController": "map",
         "seed": )" + std::to_string(seed) + R"(, "clearings": [[20, 0, 20]], "clearingRadius": 6,
         "flowers": ["plants/F"], "bushes": ["plants/B"]}}]}]})");
    EXPECT_TRUE(host->LoadScene("M"));
    host.Run(1);
    std::vector<std::pair<std::string, glm::vec3>> out;
    const engine::GameObject& v = *host->Find("Vegetation");
    for (const engine::ObjectRef& child : v.Children())
        if (const engine::GameObject* o = child.Get()) out.emplace_back(o->Name(), o->Position());
    EXPECT_TRUE(host.TakeLog().empty());
    return out;
}

// Flowers grow in drifts and bushes between them, never in the clearing nor off the map,
// the same on every visit for a seed, and otherwise for another.
TEST(MeadowGenerator, DriftsOfFlowersAndBushesOutsideTheClearingTheSameEveryVisit) {
    const auto meadow = Grow(7);
    int flowers = 0, bushes = 0;
    for (const auto& [name, at] : meadow) {
        (name == "F" ? flowers : bushes) += 1;
        EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(20, 20)), 6) << name << " in the clearing";
        EXPECT_TRUE(at.x > 0 && at.x < 40 && at.z > 0 && at.z < 40) << name << " off the map";
    }
    EXPECT_GT(flowers, 40);
    EXPECT_GT(bushes, 3);
    EXPECT_LT(flowers + bushes, 40 * 40 / 2) << "a meadow, not a carpet";
    EXPECT_EQ(Grow(7), meadow);
    EXPECT_NE(Grow(8), meadow);
}

}  // namespace
