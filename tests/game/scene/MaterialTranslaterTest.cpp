/*
 * Checks a component that scrolls a material's texture offset back and forth along x. Scroll is
 * called directly for exact single steps, and one case lets the host's physics steps drive it. The
 * offset moves by a tenth of the step time and reverses once it has passed 2 or -2.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/scene/MaterialTranslater.h"
#include "support/TestHost.h"

namespace {

struct Fixture {
    test::TestHost host;
    Sim::MaterialTranslater* translater = nullptr;
    engine::Material* material = nullptr;

    // The offset is JSON text pasted into the scene. The default y of 0.3 differs from the 1 that
    // scrolling writes, so the overwrite is visible.
    explicit Fixture(const char* offset = "[0, 0.3]") {
        host.WriteAsset("scenes/S.json", std::string(R"({"objects": [{"name": "Water", "components": [
            {"type": "MaterialTranslater"},
            {"type": "MeshRenderer", "fields": {"mesh": "Plane", "materials": [{"mainTextureOffset": )") +
                                             offset + "}]}}]}]}");
        host->LoadScene("S");
        engine::GameObject* water = host->Find("Water");
        translater = water->GetComponent<Sim::MaterialTranslater>();
        material = &water->GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    float X() const { return material->mainTextureOffset.x; }
};

TEST(MaterialTranslater, StepsByATenthOfThePhysicsStepAndHoldsYAtOne) {
    for (const float step : {0.02f, 0.01f}) {
        Fixture f;
        f.translater->Scroll(step);
        EXPECT_FLOAT_EQ(f.X(), step / 10) << step;
        EXPECT_EQ(f.material->mainTextureOffset.y, 1.0f) << "whatever y was authored";
        f.translater->Scroll(step);
        EXPECT_FLOAT_EQ(f.X(), 2 * step / 10) << step;
    }
    Fixture f;
    f.host.Run(50, 50);  // one second of 50 physics steps of 0.02 s
    // 50 steps * 0.02 s / 10 = 0.1.
    EXPECT_NEAR(f.X(), 0.1f, 1e-5f);
}

TEST(MaterialTranslater, TurnsAtTheFirstStepPastATurningPoint) {
    Fixture above("[2.5, 0]");
    above.translater->Scroll(0.02f);
    above.translater->Scroll(0.02f);
    EXPECT_FLOAT_EQ(above.X(), 2.5f + 0.002f - 0.002f) << "authored above 2: turns down after the first step";

    // From 0 upwards the offset passes 2 after about 20 s, then heads for -2.
    Fixture f;
    // The loop ends once x falls below the last recorded value, which leaves the peak in highest.
    // The step limit keeps a scroll that never turns from hanging the test.
    int steps = 0;
    float highest = 0;
    while (f.X() >= highest && steps < 20000) {
        highest = f.X();
        f.translater->Scroll(0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps, 1002, 2) << "about 1001 steps up to just above 2, then the first step down";
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(highest, 2.0021f);
    // Here highest holds the lowest value so far, and the loop ends when x rises again. The way
    // from 2 to -2 takes about 4 / 0.002 = 2000 steps.
    while (f.X() <= highest && steps < 50000) {
        highest = f.X();
        f.translater->Scroll(0.02f);
        ++steps;
    }
    EXPECT_LT(highest, -2.0f);
    EXPECT_GT(highest, -2.0021f);
}

TEST(MaterialTranslater, WithoutARendererDoesNothing) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Bare", "components": [{"type": "MaterialTranslater"}]}]})");
    host->LoadScene("S");
    host.Run(10);
    EXPECT_TRUE(host.TakeLog().empty());
}

}  // namespace
