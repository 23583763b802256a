/*
 * Drives the camera controller frame by frame in small scenes and checks where the camera ends up,
 * which way it looks and what it fades. The fixtures write scene JSON, load it and only then look
 * up the camera. The first scene has no colliders and tests the eased follow; the steerable one
 * adds ground, a player capsule and a wall for zooming, turning and fading. Slerp is also tested
 * alone with fixed numbers, because the follow test takes its expected position from it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CameraController.h"
#include "game/world/BuildController.h"
#include "support/TestHost.h"

namespace {

using Sim::CameraController;

// The camera starts away from the origin and in another direction than its goal, so the arc about
// the origin is well defined. No offset fields are set, so the controller's defaults apply.
const char* kScene = R"({"objects": [
  {"id": "player", "name": "Player", "position": [10, 0, 20]},
  {"name": "Main Camera", "position": [0, 6, -8], "euler": [30, 0, 0],
   "components": [{"type": "CameraController", "fields": {"followTarget": "player"}}]}]})";

struct Fixture {
    test::TestHost host;
    engine::GameObject* camera = nullptr;
    Fixture() {
        host.WriteAsset("scenes/S.json", kScene);
        host->LoadScene("S");
        camera = host->Find("Main Camera");
    }
};

TEST(CameraController, HeadsForTheGoalAboveAndBehindAndSettlesThereUnturned) {
    Fixture f;
    const glm::quat turned = f.camera->Rotation();
    // With the default offsets the goal is 0.9 above the target and 1.5 behind it along z: (10, 0
    // + 0.9, 20 - 1.5).
    const glm::vec3 goal(10, 0.9f, 18.5f);
    EXPECT_EQ(f.camera->GetComponent<CameraController>()->Goal({10, 0, 20}), goal);
    // At 60 frames per second each frame takes a quarter of the way, along the arc about the origin.
    const glm::vec3 start = f.camera->Position();
    f.host.Run(1);
    // Exact equality needs the controller to ease from its previous position with a fraction of
    // exactly 0.25 through this same Slerp.
    EXPECT_EQ(f.camera->Position(), CameraController::Slerp(start, goal, 0.25f));
    float gap = glm::length(goal - f.camera->Position());
    for (int i = 0; i < 5; ++i) {
        f.host.Run(1);
        const float next = glm::length(goal - f.camera->Position());
        EXPECT_LT(next, gap);
        gap = next;
    }
    // Each frame leaves about three quarters of the gap, and 0.75 to the power 126 is about 2e-16,
    // so only float rounding remains by now.
    f.host.Run(120);
    EXPECT_LT(glm::length(goal - f.camera->Position()), 1e-4f);
    const glm::vec3 settled = f.camera->Position();
    f.host.Run(10);
    EXPECT_LT(glm::length(settled - f.camera->Position()), 1e-5f);
    EXPECT_EQ(f.camera->Rotation(), turned);
}

TEST(CameraController, AFrameOfATenthOfASecondLandsExactlyOnTheGoal) {
    Fixture f;
    // One frame at 10 frames per second lasts six times 1/60 s, so the fraction would be 6 * 0.25
    // = 1.5. It has to be capped at 1, or the camera would overshoot the goal.
    f.host.Run(1, 10);
    EXPECT_EQ(f.camera->Position(), glm::vec3(10, 0.9f, 18.5f));
    f.host.Run(1, 60);
    EXPECT_EQ(f.camera->Position(), glm::vec3(10, 0.9f, 18.5f)) << "already at the goal: it stays";
}

TEST(CameraController, SlerpTurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        glm::vec3 from, to;
        float t;
        glm::vec3 expected;
        const char* what;
    };
    // Sine and cosine of 45 degrees. In the second case the length is (2 + 4) / 2 = 3 along that
    // diagonal, hence 3 * h on both axes. A zero vector has no direction and opposite vectors have
    // no single plane to turn in, so both fall back to a plain blend.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}, "a quarter turn halved keeps unit length"},
        {{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * h, 0, 3 * h}, "lengths blend linearly"},
        {{1, 0, 0}, {0, 1, 0}, 1.0f / 3, {std::cos(0.5236f), std::sin(0.5236f), 0}, "a third of the angle"},
        {{0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}, "from zero: straight line"},
        {{1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 0, 0}, "opposite: straight line"},
        {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}, "same direction"},
        {{1, 2, 3}, {4, 5, 6}, 0.0f, {1, 2, 3}, "t 0"},
        {{1, 2, 3}, {4, 5, 6}, 1.0f, {4, 5, 6}, "t 1"},
    };
    for (const Case& c : cases) {
        const glm::vec3 r = CameraController::Slerp(c.from, c.to, c.t);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(r.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST(CameraController, MissingTargetIsReportedAndTheCameraStays) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Cam", "position": [1, 2, 3],
        "components": [{"type": "CameraController"}]}]})");
    host->LoadScene("S");
    host.Run(1);
    const auto log = host.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "S: Cam/CameraController: after frame: missing reference \"followTarget\"");
    EXPECT_EQ(host->Find("Cam")->Position(), glm::vec3(1, 2, 3));
}

// A player on ground in build mode's layer, the camera placed far behind as scene data
// may place it, and a wall that can be put between them.
struct SteerFixture {
    test::TestHost host;
    engine::GameObject* camera = nullptr;
    CameraController* controller = nullptr;
    SteerFixture() {
        // The ground's top is at -0.5 + 0.5 = 0, level with the player's feet. Offsets 6 and 8 ask
        // for a distance of sqrt(36 + 64) = 10, and a pitch of 37 degrees, about atan(6 / 8), aims
        // at the feet. The wall waits 480 units beyond the player.
        host.WriteAsset("scenes/S.json", R"({"objects": [
          {"name": "Ground", "layer": 10, "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
          {"id": "player", "name": "Player", "position": [10, 0, 20],
           "components": [{"type": "CapsuleCollider", "fields": {"center": [0, 1, 0]}}]},
          {"name": "Wall", "position": [10, 1, 500],
           "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.2]}},
                          {"type": "MeshRenderer", "fields": {"mesh": "Cube"}}]},
          {"name": "Main Camera", "position": [10, 6, 12], "euler": [37, 0, 0],
           "components": [{"type": "CameraController", "fields": {"followTarget": "player", "minY": 6, "minZ": 8}}]}]})");
        host->LoadScene("S");
        camera = host->Find("Main Camera");
        controller = camera->GetComponent<CameraController>();
    }
    // Whether a ray from the camera through the player's feet meets the ground within
    // build mode's pointer reach.
    bool GroundInReach() {
        const glm::vec3 eye = camera->Position(), feet = host->Find("Player")->Position();
        engine::RaycastHit hit;
        // The mask admits only layer 10, the ground's. The ray meets the ground right at the feet,
        // so it hits as long as the eye is no farther from them than kMaxRayLength.
        return host->FindSystem<engine::PhysicsWorld>()->Raycast(eye, glm::normalize(feet - eye),
                                                                 Sim::BuildController::kMaxRayLength, 1u << 10, &hit);
    }
};

// However far it is zoomed out or turned, the camera stays where the pointer reaches the
// ground at the player's feet; zooming in stops at the nearest distance.
TEST(CameraController, ZoomAndTurnKeepTheGroundInPointerReach) {
    SteerFixture f;
    struct Step {
        const char* what;
        float zoom;
        engine::Key key;
        float distance, yaw;
    };
    // The steps share one fixture and build on each other: the last one sets zoom 0 and so keeps
    // the distance the step before it reached. Key::Count stands for no key.
    const Step steps[] = {
        {"scene data's 10 units are cut to the reach", 0, engine::Key::Count, CameraController::kReach, 0},
        {"zoomed out further", -1, engine::Key::Count, CameraController::kReach, 0},
        {"zoomed in all the way", 1, engine::Key::Count, 1.5f, 0},
        {"E turns clockwise a quarter a second", -1, engine::Key::E, CameraController::kReach, 90},
        {"Q turns back", 0, engine::Key::Q, CameraController::kReach, 0},
    };
    for (const Step& s : steps) {
        f.host->GetInput().SetAxis("CameraZoom", s.zoom);
        if (s.key != engine::Key::Count) f.host->GetInput().PressKey(s.key);
        f.host.Run(60);
        if (s.key != engine::Key::Count) f.host->GetInput().ReleaseKey(s.key);
        EXPECT_NEAR(f.controller->Distance(), s.distance, 1e-3f) << s.what;
        // At 90 degrees a second one frame turns 1.5 degrees, so the tolerance of 2 forgives one
        // frame more or less.
        EXPECT_NEAR(f.controller->Yaw(), s.yaw, 2.0f) << s.what;
        EXPECT_TRUE(f.GroundInReach()) << s.what;
        // Distance() is what the controller aims for; this checks the eased position the camera
        // really has.
        EXPECT_LE(glm::distance(f.camera->Position(), glm::vec3(10, 0, 20)), CameraController::kReach + 1e-3f) << s.what;
    }
}

TEST(CameraController, TurningCarriesTheCameraAroundAndTurnsItsView) {
    SteerFixture f;
    f.host->GetInput().PressKey(engine::Key::E);
    f.host.Run(60);
    f.host->GetInput().ReleaseKey(engine::Key::E);
    // The key is up, so the yaw rests while the easing catches up with it.
    f.host.Run(60);
    // A quarter turn clockwise seen from above: from behind (-z) to the player's left (-x),
    // looking along +x.
    EXPECT_LT(f.camera->Position().x, 10 - 3);
    EXPECT_NEAR(f.camera->Position().z, 20, 0.6f);
    const glm::vec3 forward = f.camera->Rotation() * glm::vec3(0, 0, 1);
    // The view also dips: at the authored 37 degrees forward.x can reach only cos(37°), about 0.8,
    // so the bound is 0.7 and not 1.
    EXPECT_GT(forward.x, 0.7f);
}

// A wall between camera and player fades while it stands there and comes back after.
TEST(CameraController, WhatStandsBetweenFadesAndComesBack) {
    SteerFixture f;
    f.host.Run(60);
    engine::GameObject& wall = *f.host->Find("Wall");
    auto alpha = [&] { return wall.GetComponent<engine::MeshRenderer>()->Alpha(); };
    // Halfway to a point one unit above the feet, so the wall crosses the line of sight to the
    // body. The camera has settled first, or it would move on past the wall.
    const glm::vec3 between = (f.camera->Position() + glm::vec3(10, 1, 20)) * 0.5f;
    wall.SetPosition(between);
    f.host.Run(1);
    EXPECT_FLOAT_EQ(alpha(), CameraController::kOccluderAlpha);
    wall.SetPosition({10, 1, 500});
    // One frame is enough in both directions: the alpha switches at once instead of easing.
    f.host.Run(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

}  // namespace
