#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/data/Assets.h"
#include "engine/input/InputScript.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "game/player/CameraController.h"
#include "game/ui/MainMenu.h"
#include "game/world/BuildController.h"
#include "support/TestHost.h"

namespace {

// Where the ray through a pixel meets the ground plane (y 0).
glm::vec3 GroundUnder(const engine::Camera& camera, glm::vec2 pixel) {
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

// The shipped world's camera leaves the ground around the character within the pointer's
// reach: holding the pointer on it moves a fence's preview to the cell under the pointer.
// The sky above the houses is out of reach and moves nothing; letting go places nothing.
TEST(WorldBuild, HoldingThePointerOnVisibleGroundMovesThePreviewThere) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    host->GetSettings().SetInt("gdpr_accept", 1);
    host->GetSettings().SetInt("character_selected", 1);
    ASSERT_TRUE(host->LoadScene("World"));
    host->FindComponent<Sim::MainMenu>()->PressToPlay();
    host.Run(60);  // the character lands and the camera settles behind it

    const auto& follow = *host->FindComponent<Sim::CameraController>();
    const float distance = glm::length(glm::vec2(follow.minY, follow.minZ));
    EXPECT_GE(distance, Sim::CameraController::MinDistance);
    EXPECT_LE(distance, Sim::CameraController::MaxDistance);

    std::string error;
    const void* fence = host->GetAssets().Resolve(typeid(Sim::BuildingComponent), "Items/Fence", error);
    ASSERT_TRUE(fence) << error;
    auto& builder = *host->FindComponent<Sim::BuildController>();
    builder.StartBuild({"Items/Fence", static_cast<const Sim::BuildingComponent*>(fence)});
    const engine::Camera& camera = *engine::Camera::Main(*host);

    // Pointer positions: bottom-left origin on a 1280 x 720 screen; the button goes down on
    // the first and the pointer moves on to the next every third of a second; the last one is
    // the far forest, where it lets go a third of a second later.
    const glm::vec2 pixels[] = {{640, 360}, {250, 200}, {1000, 330}, {640, 120}, {640, 700}};
    const double now = host->GetTime().time;
    std::string script = R"({"events": [)";
    for (std::size_t i = 0; i < std::size(pixels); ++i)
        script += std::string(i ? "," : "") + R"({"at": )" + std::to_string(now + 0.1 + double(i) / 3) +
                  R"(, "pointer": [)" + std::to_string(pixels[i].x) + ", " + std::to_string(pixels[i].y) + "]" +
                  (i == 0 ? R"(, "press": 0)" : "") + "}";
    script += R"(, {"at": )" + std::to_string(now + 0.1 + double(std::size(pixels)) / 3) + R"(, "pointer": [640, 700], "release": 0})";
    auto parsed = engine::InputScript::Parse(engine::Json::parse(script + "]}"), error);
    ASSERT_TRUE(parsed) << error;
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*parsed)));

    glm::vec3 last = builder.Preview()->Position();
    for (std::size_t i = 0; i < std::size(pixels); ++i) {
        host.Run(20);
        const glm::vec3 at = builder.Preview()->Position();
        const std::string what = "pixel (" + std::to_string(pixels[i].x) + ", " + std::to_string(pixels[i].y) + ")";
        if (i + 1 == std::size(pixels)) {
            EXPECT_EQ(at, last) << what << ": nothing within reach";
            break;
        }
        const glm::vec3 ground = GroundUnder(camera, pixels[i]);
        EXPECT_LT(glm::distance(camera.Object().Position(), ground), 6.0f) << what;
        // The 1 x 1 fence stands on the middle of the cell the pointer is on.
        EXPECT_NEAR(at.x, ground.x, 0.5f + 1e-3f) << what;
        EXPECT_NEAR(at.z, ground.z, 0.5f + 1e-3f) << what;
        EXPECT_NE(at, last) << what << ": the preview moved";
        last = at;
    }
    EXPECT_EQ(builder.GetState(), Sim::BuildController::State::FindPlace) << "held: nothing is placed yet";
    host.Run(20);
    EXPECT_EQ(builder.GetState(), Sim::BuildController::State::FindPlace) << "let go: still nothing placed";
    EXPECT_EQ(builder.Preview()->Position(), last);
}

}  // namespace
