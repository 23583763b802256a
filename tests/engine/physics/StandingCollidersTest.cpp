#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using test::Journal;
using ::testing::ElementsAre;

namespace {

// A generated world brings all its standing colliders in one frame: each is seen by the first
// ray cast and meets a body from the first step, and none is lost while the world settles.
TEST(StandingColliders, ManyMadeInOneFrameAreHitAndMetFromTheFirstStep) {
    test::PhysicsScene s;
    constexpr int kSide = 12;
    std::vector<engine::GameObject*> posts;
    for (int i = 0; i < kSide * kSide; ++i) {
        engine::GameObject& post = s.Object("Post" + std::to_string(i), {float(i % kSide) * 3, 1, float(i / kSide) * 3});
        post.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
        posts.push_back(&post);
    }
    s.Ball("Ball", posts[77]->Position() + glm::vec3(0, 3, 0));
    auto hitFromAbove = [&](glm::vec3 at) -> std::string {
        engine::RaycastHit hit;
        if (!s.world.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20, engine::PhysicsWorld::kAllLayers, &hit)) return "";
        return hit.object->Name();
    };
    auto everyPostHit = [&](const char* when) {
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if (i == 77) continue;  // under the ball
            EXPECT_EQ(hitFromAbove(posts[i]->Position()), posts[i]->Name()) << when;
        }
    };
    everyPostHit("before the first step");
    s.host.Run(2);
    everyPostHit("after the first step");
    s.Seconds(2);
    everyPostHit("after two seconds");
    EXPECT_THAT(Journal(), ElementsAre("Post77:contact:Ball", "Ball:contact:Post77"));
    EXPECT_NEAR(posts[77]->Position().y + 1.5f, s.host->Find("Ball")->Position().y, 0.02f) << "resting on its post";

    const glm::vec3 was = posts[5]->Position();
    posts[5]->SetPosition({-10, 1, -10});
    EXPECT_EQ(hitFromAbove({-10, 1, -10}), "Post5");
    EXPECT_EQ(hitFromAbove(was), "");
}

// A standing collider made where a body already is meets it, even a body standing still.
TEST(StandingColliders, MadeWhereABodyAlreadyIsMeetsIt) {
    test::PhysicsScene s;
    engine::Rigidbody& walker = s.Ball("Walker", {0, 0, 0});
    walker.isKinematic = true;
    engine::Rigidbody& ball = s.Ball("Ball", {10, 3, 0});
    s.Seconds(0.25f);
    ASSERT_GT(ball.Object().Position().y, 1.0f) << "still falling";
    s.Trigger("Zone", {0, 0, 0}, {3, 3, 3});
    engine::GameObject& ground = s.Object("Ground", {10, 0, 0});
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = {4, 1, 4};
    box.center = {0, -0.5f, 0};
    s.Seconds(2);
    EXPECT_THAT(Journal(), ElementsAre("Walker:enter:Zone", "Zone:enter:Walker", "Ball:contact:Ground", "Ground:contact:Ball"));
    EXPECT_NEAR(ball.Object().Position().y, 0.5f, 0.02f);
}

}  // namespace
