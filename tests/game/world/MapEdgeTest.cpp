#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/scene/Host.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

struct Walk {
    const char* axis;
    float value;
};

// A map of 10 x 10 cells (0 to 9) on ground that reaches 10 units further on every side,
// the farmer in its middle walking four seconds (8 units) one way. Returns where it ends.
glm::vec3 WalkToTheEdge(Walk walk, const char* map) {
    test::TempDir assets, data;
    for (const char* folder : {"templates", "animations", "items"})
        fs::create_directory_symlink(fs::path(HOMESTEAD_ASSETS_DIR) / folder, assets.Path() / folder);
    fs::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "scenes" / "Edge.json") << R"({"objects": [
      {"id": "map", "name": "Map", "components": [)" + std::string(map) + R"(,
        {"type": "MapEdge", "fields": {"mapController": "map"}}]},
      {"name": "Ground", "tag": "Ground", "position": [4.5, -0.5, 4.5],
       "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}}]},
      {"name": "Player", "tag": "Player", "position": [4.5, 0.2, 4.5],
       "components": [{"type": "Rigidbody", "fields": {"freezeRotation": true}},
                      {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2, "center": [0, 1, 0]}},
                      {"type": "PlayerController", "fields": {"playerModel": "model"}}],
       "children": [{"id": "model", "name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Player"}}]}]}]})";
    auto host = test::MakeTestHost(assets.Path(), data.Path(), 1);
    EXPECT_TRUE(host->LoadScene("Edge"));
    host->GetInput().SetAxis(walk.axis, walk.value);
    for (int i = 0; i < 240; ++i) host->Frame(1.0f / 60);
    const glm::vec3 at = host->Find("Player")->Position();
    host->Shutdown();
    return at;
}

constexpr const char* kTenByTen =
    R"({"type": "MapController", "fields": {"itemDefinitionDatabase": "Items", "startPos": [0, 0, 0], "endPos": [9, 0, 9]}})";

// The map's cells cover -0.5 to 9.5 each way: on every side the farmer (a capsule of radius
// 0.4, which a walk presses a little into what it meets) stops at the wall, on the ground.
TEST(MapEdge, TheFarmerStopsAtEverySideOfTheMap) {
    const Walk walks[] = {{"Vertical", 1}, {"Vertical", -1}, {"Horizontal", 1}, {"Horizontal", -1}};
    for (const Walk& walk : walks) {
        const glm::vec3 at = WalkToTheEdge(walk, kTenByTen);
        const float along = walk.axis[0] == 'V' ? at.z : at.x;
        const float wall = walk.value > 0 ? 9.5f : -0.5f;
        const float beyond = (along - wall) * walk.value;
        EXPECT_LT(beyond, -0.1f) << walk.axis << " " << walk.value << " went to " << along;
        EXPECT_GT(beyond, -0.45f) << walk.axis << " " << walk.value << " stopped early, at " << along;
        EXPECT_NEAR(at.y, 0.0f, 0.05f) << walk.axis << " " << walk.value;
    }
}

// A map with no cells has no edge to keep to: the farmer walks on.
TEST(MapEdge, AnEmptyMapHasNoWalls) {
    const glm::vec3 at = WalkToTheEdge(
        {"Vertical", 1},
        R"({"type": "MapController", "fields": {"itemDefinitionDatabase": "Items", "startPos": [0, 0, 0], "endPos": [-1, 0, -1]}})");
    EXPECT_NEAR(at.z, 12.5f, 0.1f);
}

// The shipped scenes: the farmer put a step inside the map's north side and walking on stays
// on the map (the World's ground reaches past its map; the Meadow's ends with it).
TEST(MapEdge, TheShippedScenesKeepTheFarmerOnTheMap) {
    const struct {
        const char* scene;
        glm::vec3 start;
        float edge;
    } scenes[] = {{"World", {128, 0.2f, 254}, 255.5f}, {"Meadow", {1032, 0.2f, 1062}, 1063.5f}};
    for (const auto& s : scenes) {
        test::TestHost host(fs::path(HOMESTEAD_ASSETS_DIR));
        ASSERT_TRUE(host->LoadScene(s.scene));
        host.Play();
        host.Run(30);
        engine::GameObject* player = host->Find("Player");
        ASSERT_NE(player, nullptr) << s.scene;
        player->SetPosition(s.start);
        host->GetInput().SetAxis("Vertical", 1);
        host.Run(180);
        EXPECT_LT(player->Position().z, s.edge - 0.1f) << s.scene;
        EXPECT_NEAR(player->Position().y, 0.0f, 0.05f) << s.scene;
        for (const std::string& line : host.TakeLog()) EXPECT_EQ(line.find("MapEdge"), std::string::npos) << line;
    }
}

}  // namespace
