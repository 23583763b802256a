/*
 * Steps single bodies through the physics and checks the outcome: velocity and position after an
 * impulse, a move of the transform between steps, a frozen rotation, and fields with impossible
 * values. Three tests build their scene in code with PhysicsScene; the last loads JSON through a
 * plain TestHost and compares the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

TEST(Rigidbody, ImpulseChangesVelocityByImpulseOverMassAtTheNextStep) {
    test::PhysicsScene s;
    engine::Rigidbody& body = s.Ball("Body", {0, 0, 0});
    body.mass = 2;
    body.useGravity = false;
    body.AddImpulse({0, 3.5f, 0});
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "nothing before the step";
    s.host->Frame(0.02f);
    EXPECT_NEAR(body.Velocity().y, 1.75f, 1e-5f);
    // The position moves by the new velocity, not the old one: 3.5 / 2 = 1.75, and 1.75 * 0.02 =
    // 0.035 within the same step.
    EXPECT_NEAR(body.Object().Position().y, 1.75f * 0.02f, 1e-5f);
    body.useGravity = true;
    s.host->Frame(0.02f);
    EXPECT_NEAR(body.Velocity().y, 1.75f + engine::PhysicsWorld::kGravity * 0.02f, 1e-4f);
}

TEST(Rigidbody, TransformMovedByGameCodeIsWhereTheBodyGoesOn) {
    test::PhysicsScene s;
    engine::Rigidbody& body = s.Ball("Body", {0, 0, 0});
    body.useGravity = false;
    body.SetVelocity({1, 0, 0});
    s.host->Frame(0.02f);
    body.Object().Translate({0, 0, 5});  // a teleport between steps keeps the velocity
    s.host->Frame(0.02f);
    // Two steps at speed 1 add 0.02 each; the move between them touches z alone.
    EXPECT_NEAR(body.Object().Position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(body.Object().Position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody, FrozenRotationKeepsACapsuleUpright) {
    test::PhysicsScene s;
    s.Ground();
    engine::GameObject& o = s.Object("Capsule", {0, 1.2f, 0});
    o.SetRotation(engine::EulerDegrees({0, 30, 0}));
    const glm::quat facing = o.Rotation();
    o.AddComponent<engine::CapsuleCollider>();
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.freezeRotation = true;
    body.SetVelocity({3, 0, 1});  // slides and would tip over without the freeze
    s.Seconds(2);
    // Compared exactly, so even a tiny drift in the quaternion fails.
    EXPECT_EQ(o.Rotation(), facing);
    // Dropped from 1.2, an upright capsule settles with its centre at 1; one lying on its side
    // would end lower.
    EXPECT_NEAR(o.Position().y, 1.0f, 0.03f);
}

TEST(Rigidbody, BadDimensionsAreLoggedOnceAndLeftOut) {
    test::TestHost host;
    host.WriteAsset("scenes/Bad.json", R"({"objects": [
      {"name": "Flat", "components": [{"type": "BoxCollider", "fields": {"size": [1, 0, 1]}}]},
      {"name": "Heavy", "components": [{"type": "Rigidbody", "fields": {"mass": -1}},
                                       {"type": "SphereCollider", "fields": {"radius": 0.5}},
                                       {"type": "CapsuleCollider", "fields": {"direction": 4}}]}]})");
    ASSERT_TRUE(host->LoadScene("Bad"));
    // Drops what loading logged, so the three lines below come from the 30 frames, once each.
    host.TakeLog();
    host.Run(30);
    EXPECT_THAT(host.TakeLog(), ::testing::ElementsAre("Bad: Flat/BoxCollider: size must be above 0 on every axis; the collider is left out",
                                                       "Bad: Heavy/CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z); the collider is left out",
                                                       "Bad: Heavy/Rigidbody: mass must be above 0; using 1"));
    EXPECT_LT(host->Find("Heavy")->Position().y, -0.5f) << "the body still falls";
}

}  // namespace
