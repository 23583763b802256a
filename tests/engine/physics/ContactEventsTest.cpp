/*
 * Runs small physics scenes and compares the journal of their events, in exact order, with what
 * should have happened. A solid meeting is written once by each side as contact, and a trigger
 * overlap as enter and later exit. Positions are chosen so that the order of events follows from
 * the geometry. Each scene is expected to start with an empty journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using test::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(ContactEvents, FallingBallRestsOnGroundAndStartsOneContactOnEachSide) {
    // A collider off its object's origin must rest as steadily as a centred one.
    for (glm::vec3 center : {glm::vec3(0.0f), glm::vec3(0, 0.5f, 0)}) {
        test::PhysicsScene s;
        s.Ground();
        // Subtracting the offset starts the sphere itself at y 2 in both rounds; with an offset of
        // 0.5 the object starts at 1.5.
        engine::Rigidbody& ball = s.Ball("Ball", glm::vec3(0, 2, 0) - center);
        ball.Object().GetComponent<engine::SphereCollider>()->center = center;
        s.Seconds(5);
        const std::string what = "center y " + std::to_string(center.y);
        EXPECT_THAT(Journal(), ElementsAre("Ground:contact:Ball", "Ball:contact:Ground")) << what << ": resting adds none";
        // The sphere's centre rests one radius, 0.5, above the ground's top at y 0.
        EXPECT_NEAR(ball.Object().Position().y + center.y, 0.5f, 0.02f) << what;
        EXPECT_NEAR(ball.Velocity().y, 0.0f, 0.05f) << what;
        const auto* recorder = ball.Object().GetComponent<test::PhysicsRecorder>();
        EXPECT_NEAR(recorder->lastNormal.y, 1.0f, 1e-3f) << what << ": from the ground towards the ball";
        EXPECT_NEAR(recorder->lastPoint.y, 0.0f, 0.02f) << what;
    }
}

TEST(ContactEvents, SimultaneousContactsComeInCreationOrder) {
    test::PhysicsScene s;
    s.Ground();
    // Made in reverse of their x so that no spatial order could give the same answer.
    s.Ball("C", {4, 1, 0});
    s.Ball("A", {-4, 1, 0});
    s.Ball("B", {0, 1, 0});
    s.Seconds(2);
    EXPECT_THAT(Journal(), ElementsAre("Ground:contact:C", "C:contact:Ground", "Ground:contact:A", "A:contact:Ground",
                                       "Ground:contact:B", "B:contact:Ground"));
}

TEST(ContactEvents, BodyMovedThroughTriggerEntersAndExitsOnce) {
    test::PhysicsScene s;
    // The trigger spans x -1 to 1 and the ball has radius 0.5, so they overlap while the ball's
    // centre is between -1.5 and 1.5, roughly frames 30 to 90.
    s.Trigger("Door", {0, 0, 0}, {2, 2, 2});
    engine::Rigidbody& walker = s.Ball("Walker", {-3, 0, 0});
    walker.isKinematic = true;
    for (int frame = 0; frame < 120; ++frame) {  // 6 units along x in two seconds, moved by game code
        walker.Object().Translate({0.05f, 0, 0});
        s.host.Run(1);
    }
    EXPECT_THAT(Journal(), ElementsAre("Door:enter:Walker", "Walker:enter:Door", "Door:exit:Walker", "Walker:exit:Door"));
}

TEST(ContactEvents, DynamicBodyFallsThroughTriggerWithoutStopping) {
    test::PhysicsScene s;
    s.Ground();
    // The zone spans y 1.5 to 2.5. The ball enters with its centre at 3 and is out below 1, before
    // it lands at 0.5, so the exit comes ahead of the ground contact.
    s.Trigger("Zone", {0, 2, 0}, {4, 1, 4});
    engine::Rigidbody& ball = s.Ball("Ball", {0, 4, 0});
    s.Seconds(3);
    EXPECT_THAT(Journal(), ElementsAre("Zone:enter:Ball", "Ball:enter:Zone", "Zone:exit:Ball", "Ball:exit:Zone",
                                       "Ground:contact:Ball", "Ball:contact:Ground"));
    EXPECT_NEAR(ball.Object().Position().y, 0.5f, 0.02f);
}

TEST(ContactEvents, TriggerOfAFallingBodyGoesWithItIntoTheGround) {
    // The falling body's own trigger is not a rigid body; the step must still move its bounds.
    test::PhysicsScene s;
    s.Ground();
    engine::Rigidbody& ball = s.Ball("Ball", {0, 4, 0});
    auto& sense = ball.Object().AddComponent<engine::SphereCollider>();
    // Twice the radius of the solid sphere, so the trigger reaches the ground with the centre at y
    // 1, before the solid contact at 0.5. At rest it still overlaps the ground, which is why no
    // exit is expected.
    sense.radius = 1.0f;
    sense.isTrigger = true;
    s.Seconds(3);
    EXPECT_THAT(Journal(), ElementsAre("Ground:enter:Ball", "Ball:enter:Ground", "Ground:contact:Ball",
                                       "Ball:contact:Ground"));
    EXPECT_NEAR(ball.Object().Position().y, 0.5f, 0.02f);
}

TEST(ContactEvents, ObjectsWithoutRigidbodyNeverMeet) {
    test::PhysicsScene s;
    s.Ground();
    s.Trigger("Zone", {0, 0, 0}, {4, 4, 4});  // overlaps the ground
    s.Seconds(1);
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST(ContactEvents, ColliderUnderAMovingBodyNeverMeetsItButMeetsOthers) {
    test::PhysicsScene s;
    engine::Rigidbody& carrier = s.Ball("Carrier", {0, 0, 0});
    carrier.isKinematic = true;
    engine::GameObject& sensor = s.Trigger("Sensor", {0, 0, 0}, {3, 3, 3});
    // The sensor surrounds its carrier completely, so a missing parent check would show as an
    // enter between the two. Both balls are kinematic, and their contact is still reported.
    sensor.SetParent(&carrier.Object());
    engine::Rigidbody& visitor = s.Ball("Visitor", {0, 0, 0});
    visitor.isKinematic = true;
    s.Seconds(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("Carrier:contact:Visitor", "Visitor:contact:Carrier", "Sensor:enter:Visitor",
                                       "Visitor:enter:Sensor"));
}

TEST(ContactEvents, IgnoredLayersPassThroughEachOther) {
    test::PhysicsScene s;
    s.world.IgnoreLayerCollision(10, 3);
    // Asked in the opposite order from the call above, since the rule holds for the pair.
    EXPECT_FALSE(s.world.LayersCollide(3, 10));
    s.Ground(10);
    engine::Rigidbody& ghost = s.Ball("Ghost", {0, 1, 0}, 3);
    s.Seconds(1);
    EXPECT_THAT(Journal(), IsEmpty());
    // The slab reaches down to y -1, so a centre below that has passed right through it.
    EXPECT_LT(ghost.Object().Position().y, -1.0f);
    // Layer 32 is out of range and must be refused with an error.
    EXPECT_THROW(s.world.IgnoreLayerCollision(32, 0), engine::Error);
}

TEST(ContactEvents, DeactivatedOrDestroyedObjectLeavesWithoutEvents) {
    test::PhysicsScene s;
    s.Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    engine::Rigidbody& a = s.Ball("A", {0, 0, 0});
    engine::Rigidbody& b = s.Ball("B", {0, 0, 0});
    // Without gravity and kinematic, both balls stay inside the zone, so no event can come from
    // their own motion.
    a.useGravity = b.useGravity = false;
    a.isKinematic = b.isKinematic = true;
    s.Seconds(0.5f);
    // Drops the events of the first overlap, so that what follows shows just the effect of
    // leaving.
    Journal().clear();
    a.Object().SetActive(false);
    s.host->Destroy(b.Object());
    s.Seconds(0.5f);
    EXPECT_THAT(Journal(), IsEmpty());
    // B was destroyed, so A has the zone alone to meet on its return.
    a.Object().SetActive(true);
    s.Seconds(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("Zone:enter:A", "A:enter:Zone")) << "back in the world, it enters anew";
}

}  // namespace
