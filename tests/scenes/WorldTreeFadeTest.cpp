#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/player/CameraController.h"
#include "game/simulation/TreeGrowth.h"
#include "scenes/WorldGame.h"

namespace {

// The lowest alpha of what the object draws.
float Faded(const engine::GameObject& model) {
    std::vector<engine::MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers);
    float alpha = 1;
    for (const engine::MeshRenderer* r : renderers) alpha = std::min(alpha, r->Alpha());
    return alpha;
}

// A grown apple tree planted between the camera (behind the farmer at (128, 128)) and the
// farmer: its crown hides the farmer and has no collider, and the tree shows itself through a
// stage model beside its own object, yet it fades; a tree beside the way does not.
TEST(WorldTreeFade, ATreeBetweenTheCameraAndTheFarmerFades) {
    test::TempDir data;
    test::WorldGame game(data.Path());
    game.Run(1);  // the camera settles behind the farmer
    auto grown = [&](glm::vec3 at) -> engine::GameObject& {
        EXPECT_TRUE(game.Plant("AppleTree", at));
        game.Run(0.05f);
        auto* tree = game.Root("AppleTree", at)->GetComponent<Sim::TreeGrowth>();
        tree->EditGrowth()->currentAge = tree->Growth().maxAge;
        tree->CalculateState();
        game.Run(0.05f);
        return *tree->StageModel();
    };
    engine::GameObject& between = grown({128.5f, 0, 125.5f});
    engine::GameObject& aside = grown({133.5f, 0, 125.5f});
    game.Run(0.1f);
    EXPECT_FLOAT_EQ(Faded(between), Sim::CameraController::kOccluderAlpha);
    EXPECT_FLOAT_EQ(Faded(aside), 1);

    game.Walk("Horizontal", 1, 1.5f);  // the farmer steps out from behind it
    game.Run(0.5f);
    EXPECT_FLOAT_EQ(Faded(between), 1) << "it comes back";
}

}  // namespace
