/*
 * Runs the game's own Player, Door and Fade state machines in a scratch scene and checks the
 * states and values the game depends on. Shipped copies the real file into a TestHost, loads it on
 * a single object and runs one frame, so each test begins in the default state with an empty log.
 * From there the tests set parameters, step frames and read the result.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestHost.h"

namespace {

// A scratch scene with one animator using the game's own state machine file.
struct Shipped {
    test::TestHost host;
    engine::Animator* animator = nullptr;
    engine::GameObject* object = nullptr;

    explicit Shipped(const std::string& machine) {
        // If the file cannot be opened the copy comes out empty, which is not valid JSON, and the
        // log check at the end of the constructor fails.
        std::ifstream in(std::string(HOMESTEAD_ASSETS_DIR) + "/animations/" + machine + ".json");
        std::stringstream text;
        text << in.rdbuf();
        host.WriteAsset("animations/" + machine + ".json", text.str());
        // The first raw string ends just after the quote that opens the controller's name, and the
        // second begins with the quote that closes it. The Door test reads Panel and the Fade test
        // reads the renderer.
        host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "O", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Quad"}},
            {"type": "Animator", "fields": {"controller": ")" + machine + R"("}}],
            "children": [{"name": "Panel"}]}]})");
        host->LoadScene("S");
        object = host->Find("O");
        animator = object->GetComponent<engine::Animator>();
        host.Run(1);
        // EXPECT, because the ASSERT macros return from the function and do not compile in a
        // constructor.
        EXPECT_TRUE(host.TakeLog().empty());
    }
};

TEST(ShippedStateMachines, PlayerWalksJumpsLandsAndFishes) {
    Shipped p("Player");
    auto& a = *p.animator;
    EXPECT_EQ(a.CurrentState(), "Idle");
    a.SetFloat("MoveSpeed", 1);
    p.host.Run(1);
    EXPECT_EQ(a.CurrentState(), "Walk");
    // Both are set before one step, so the jump starts already off the ground and cannot end at
    // once.
    a.SetBool("Grounded", false);
    a.SetTrigger("Jump");
    p.host.Run(1);
    EXPECT_EQ(a.CurrentState(), "Jump");
    p.host.Run(60);
    EXPECT_EQ(a.CurrentState(), "Jump") << "in the air until grounded";
    a.SetBool("Grounded", true);
    a.SetFloat("MoveSpeed", 0);
    p.host.Run(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
    a.SetTrigger("fishing");
    p.host.Run(1);
    EXPECT_EQ(a.CurrentState(), "Fishing");
    // No parameter changes during these 95 frames, so the return to Idle comes from the machine
    // itself.
    p.host.Run(95);
    EXPECT_EQ(a.CurrentState(), "Idle");
    // Unknown parameter names are logged, so an empty log also proves that the names used above,
    // lower-case "fishing" included, exist in the file.
    EXPECT_TRUE(p.host.TakeLog().empty());
}

TEST(ShippedStateMachines, DoorSwingsOpenAndShut) {
    Shipped d("Door");
    const engine::GameObject& panel = d.object->Child(0);
    d.animator->SetBool("Open", true);
    // One frame to take the transition and 60 to play a second of the swing.
    d.host.Run(61);
    // glm takes this angle from an arcsine, so 90 is the edge of its range, where rounding shows
    // most.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(panel.LocalRotation())).y, 90, 1e-2);
    d.animator->SetBool("Open", false);
    d.host.Run(61);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(panel.LocalRotation())).y, 0, 1e-2);
}

TEST(ShippedStateMachines, FadeGoesFromOpaqueToClearOnce) {
    Shipped f("Fade");
    auto* renderer = f.object->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->Alpha(), 0.0f);
    f.animator->SetTrigger("Fade");
    f.host.Run(1);
    EXPECT_EQ(f.animator->CurrentState(), "Fade");
    EXPECT_EQ(renderer->Alpha(), 1.0f);
    f.host.Run(30);
    EXPECT_NEAR(renderer->Alpha(), 0.5f, 1e-3f);
    // With the 30 before, this is 61 frames after entry, just past the one-second fade.
    f.host.Run(31);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    EXPECT_EQ(renderer->Alpha(), 0.0f);
}

}  // namespace
