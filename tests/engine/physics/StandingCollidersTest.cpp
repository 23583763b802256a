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

// The moving bodies are kept apart from the many standing ones: each that comes, changes
// between kinematic and dynamic, or goes leaves the others moving, also while most of the
// standing ones go.
TEST(StandingColliders, MovingBodiesComeChangeAndGoAmongThem) {
    test::PhysicsScene s;
    s.Ground();
    std::vector<engine::GameObject*> posts;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& post = s.Object("Post" + std::to_string(i), {float(i) - 20, 1, 6});
        post.AddComponent<engine::BoxCollider>().size = {0.5f, 2, 0.5f};
        posts.push_back(&post);
    }
    engine::Rigidbody& a = s.Ball("A", {-3, 3, 0});
    engine::Rigidbody& b = s.Ball("B", {0, 3, 0});
    engine::Rigidbody& c = s.Ball("C", {3, 3, 0});
    engine::Rigidbody& held = s.Ball("Held", {0, 3, -3});
    held.isKinematic = true;
    s.Seconds(0.2f);
    s.host->Destroy(b.Object());
    s.Seconds(0.2f);
    EXPECT_NEAR(held.Object().Position().y, 3.0f, 1e-4f) << "kinematic: stays where it is put";
    held.isKinematic = false;
    for (std::size_t i = 0; i < 30; ++i) s.host->Destroy(*posts[i]);
    s.Seconds(0.2f);
    engine::Rigidbody& late = s.Ball("Late", {-3, 3, -3});
    s.Seconds(2);
    for (const engine::Rigidbody* ball : {&a, &c, &held, &late})
        EXPECT_NEAR(ball->Object().Position().y, 0.5f, 0.02f) << ball->Object().Name() << " rests on the ground";
    engine::RaycastHit hit;
    ASSERT_TRUE(s.world.Raycast({19, 5, 6}, {0, -1, 0}, 10, engine::PhysicsWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.object->Name(), "Post39");
}

// A scene unloaded while bodies rest on standing colliders and stand in standing triggers: the
// standing ones go with the broadphase whole, and the next scene's physics starts empty and
// works as the first one did, the same scene made again in the same places included.
TEST(StandingColliders, AfterAnUnloadTheNextSceneStartsEmpty) {
    test::PhysicsScene s;
    auto build = [&] {
        s.Ground();
        for (int i = 0; i < 20; ++i) s.Object("Post" + std::to_string(i), {float(i) - 10, 1, 5}).AddComponent<engine::BoxCollider>();
        s.Trigger("Zone", {3, 1, 0}, {3, 3, 3});
        s.Ball("Ball", {3, 2, 0});
        s.Seconds(1);
    };
    auto hit = [&](glm::vec3 at) {
        engine::RaycastHit h;
        return s.world.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20, engine::PhysicsWorld::kAllLayers, &h) ? h.object->Name() : "";
    };
    build();
    EXPECT_THAT(Journal(), ElementsAre("Zone:enter:Ball", "Ball:enter:Zone", "Ground:contact:Ball", "Ball:contact:Ground"));
    ASSERT_TRUE(s.host->LoadScene("Empty"));
    s.host.Run(1);
    EXPECT_EQ(hit({-5, 1, 5}), "");
    EXPECT_EQ(hit({-5, 1, -5}), "");
    Journal().clear();
    build();
    EXPECT_THAT(Journal(), ElementsAre("Zone:enter:Ball", "Ball:enter:Zone", "Ground:contact:Ball", "Ball:contact:Ground"));
    EXPECT_EQ(hit({-5, 1, 5}), "Post5");
    EXPECT_EQ(hit({-5, 1, -5}), "Ground");
    EXPECT_NEAR(s.host->Find("Ball")->Position().y, 0.5f, 0.02f) << "resting on the new ground";
}

}  // namespace
