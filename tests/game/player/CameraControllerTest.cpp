#include <cmath>

#include <gtest/gtest.h>

#include "game/player/CameraController.h"
#include "support/TestHost.h"

namespace {

using Sim::CameraController;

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
    const glm::vec3 goal(10, 0.9f, 18.5f);
    EXPECT_EQ(f.camera->GetComponent<CameraController>()->Goal({10, 0, 20}), goal);
    // At 60 frames per second each frame takes a quarter of the way, along the arc about the origin.
    const glm::vec3 start = f.camera->Position();
    f.host.Run(1);
    EXPECT_EQ(f.camera->Position(), CameraController::Slerp(start, goal, 0.25f));
    float gap = glm::length(goal - f.camera->Position());
    for (int i = 0; i < 5; ++i) {
        f.host.Run(1);
        const float next = glm::length(goal - f.camera->Position());
        EXPECT_LT(next, gap);
        gap = next;
    }
    f.host.Run(120);
    EXPECT_LT(glm::length(goal - f.camera->Position()), 1e-4f);
    const glm::vec3 settled = f.camera->Position();
    f.host.Run(10);
    EXPECT_LT(glm::length(settled - f.camera->Position()), 1e-5f);
    EXPECT_EQ(f.camera->Rotation(), turned);
}

TEST(CameraController, AFrameOfATenthOfASecondLandsExactlyOnTheGoal) {
    Fixture f;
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

}  // namespace
