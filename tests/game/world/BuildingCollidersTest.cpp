#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// The game's own templates beside a scene of our own: the farmer 5 units in front of a
// building, walking straight at it for three seconds in frames of the given length.
float WalkInto(const std::string& building, float frame) {
    test::TempDir assets, data;
    for (const char* folder : {"templates", "animations", "items"})
        fs::create_directory_symlink(fs::path(HOMESTEAD_ASSETS_DIR) / folder, assets.Path() / folder);
    fs::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "scenes" / "Walk.json") << R"({"objects": [
      {"name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
      {"name": "Building", "template": ")" + building + R"(", "position": [0, 0, 0]},
      {"name": "Player", "tag": "Player", "position": [0, 1, -5],
       "components": [{"type": "Rigidbody", "fields": {"freezeRotation": true}},
                      {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2}},
                      {"type": "PlayerController", "fields": {"playerModel": "model"}}],
       "children": [{"id": "model", "name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Player"}}]}]}]})";
    auto host = test::MakeTestHost(assets.Path(), data.Path(), 1);
    EXPECT_TRUE(host->LoadScene("Walk"));
    host->GetInput().SetAxis("Vertical", 1);
    for (int i = 0; i < int(std::lround(3 / frame)); ++i) host->Frame(frame);
    const float z = host->Find("Player")->Position().z;
    host->Shutdown();
    return z;
}

// Houses and buildings stop the farmer at their walls, whatever was placed where, and at the
// frame rate of play as in the longest frames the game runs (a third of a second: a hitch),
// whose way would carry the farmer through a fence at one step.
TEST(BuildingColliders, TheFarmerStopsAtTheBuildingsFront) {
    const std::pair<const char*, float> fronts[] = {
        {"houses/Cabin", -1.3f}, {"buildings/Well", -0.8f}, {"buildings/Fence", -0.075f}, {"buildings/Chest", -0.3f}};
    for (const float frame : {1.0f / 60, 1.0f / 3})
        for (const auto& [building, front] : fronts) {
            const float z = WalkInto(building, frame);
            EXPECT_LT(z, front - 0.15f) << building << " let the farmer through to z " << z << " in frames of " << frame;
            EXPECT_GT(z, front - 1.0f) << building << " stopped the farmer early, at z " << z << " in frames of " << frame;
        }
}

}  // namespace
