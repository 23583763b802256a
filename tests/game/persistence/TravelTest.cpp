/*
 * Checks trips through door triggers between a world around the origin and a house around x = 100,
 * both in one scene. Tests move kinematic spheres a small step a frame and notice a trip by the
 * jump in position. A trip into the house stores the spot where the character stood in the
 * manager's WorldTempPoint; a trip out puts the character back on that spot and fires the fade,
 * whose clip event is counted in fades through the Hook. The spot carries over from one walk to
 * the next, so the order of walks matters.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/persistence/TravelManager.h"
#include "support/Probe.h"
#include "support/TestHost.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fade overlay's machine: "Fade" plays a clip whose start calls Fire on the overlay.
constexpr const char* kFadeMachine = R"({
  "parameters": [{"name": "Fade", "type": "trigger"}],
  "clips": {"fade": {"length": 0.5, "events": [{"time": 0, "operation": "Fire"}]}},
  "states": [{"name": "Clear"}, {"name": "Fading", "clip": "fade"}],
  "transitions": [{"from": "Clear", "to": "Fading", "conditions": [{"parameter": "Fade"}]},
                  {"from": "Fading", "to": "Clear", "exitTime": 1}]
})";

// The world around the origin, with the way into the house there; the house around x = 100,
// with its way out and a second way in. The character and a crate are kinematic spheres
// that the tests walk about.
constexpr const char* kScene = R"({"objects": [
    {"id": "character", "name": "Character", "tag": "Player", "position": [-3, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Crate", "position": [-3, 0, 0.5], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"id": "house", "name": "HousePoint", "position": [100, 0, 0]},
    {"id": "overlay", "name": "Overlay", "components": [{"type": "Hook"}, {"type": "Animator", "fields": {"controller": "Fade"}}]},
    {"name": "TravelManager", "components": [{"type": "TravelManager",
        "fields": {"player": "character", "housePoint": "house", "fade": "overlay"}}]},
    {"name": "DoorIn", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
        {"type": "Travel", "fields": {"travelPoint": "House"}}]},
    {"name": "DoorOut", "position": [100, 0, 5], "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
        {"type": "Travel", "fields": {"travelPoint": "World"}}]},
    {"name": "CellarIn", "position": [100, 0, -5], "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
        {"type": "Travel", "fields": {"travelPoint": "House"}}]}
]})";

class TravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.WriteAsset("animations/Fade.json", kFadeMachine);
        host.WriteAsset("scenes/Home.json", kScene);
        ASSERT_TRUE(host->LoadScene("Home"));
        // Set after loading, since the overlay does not exist before. The clip's event calls Fire,
        // so the count rises when the fade plays and not merely when its trigger is set.
        host->Find("Overlay")->GetComponent<test::Hook>()->onFire = [this](test::Hook&) { ++fades; };
        host.Run(1);
        ASSERT_THAT(host.TakeLog(), IsEmpty());
    }
    engine::GameObject& Character() { return *host->Find("Character"); }
    const Sim::TravelManager& Manager() { return *host->Find("TravelManager")->GetComponent<Sim::TravelManager>(); }
    engine::Animator& Fade() { return *host->Find("Overlay")->GetComponent<engine::Animator>(); }
    // Moves the body a step a frame until it has been carried off (its position jumps), at
    // most two seconds. Returns the position at which it stood before the jump.
    glm::vec3 WalkUntilCarried(engine::GameObject& body, glm::vec3 step) {
        for (int frame = 0; frame < 120; ++frame) {
            // This is the position after the frame's step, where the body touches the door and
            // which the manager remembers. A step of 0.05 stays far below the limit of 1, while
            // the shortest trip, from the cellar door, jumps about 3.5. In 120 frames such steps
            // cover 6 units, so a walk must start nearer to its door than that.
            const glm::vec3 before = body.Position() + step;
            body.Translate(step);
            host.Run(1);
            if (glm::distance(body.Position(), before) > 1.0f) return before;
        }
        ADD_FAILURE() << "never carried off";
        return body.Position();
    }

    test::TestHost host;
    int fades = 0;
};

TEST_F(TravelTest, LeavingBeforeAnyTripGoesToTheOrigin) {
    Character().SetPosition({100, 0, 2.5f});
    WalkUntilCarried(Character(), {0, 0, 0.05f});
    // No trip has stored a spot yet, so WorldTempPoint is still zero. The origin is the middle of
    // DoorIn, and the 30 frames that follow would show the character being sent to the house if
    // arriving counted as entering.
    EXPECT_EQ(Character().Position(), glm::vec3(0));
    host.Run(30);
    EXPECT_EQ(Character().Position(), glm::vec3(0)) << "landing in the way in is no trip into the house";
}

TEST_F(TravelTest, GoingInRemembersTheWorldSpotAndComingOutReturnsThereAndStays) {
    // The sphere of radius 0.5 meets the box, which reaches from -1 to 1, at about x = -1.5, some
    // 30 steps from its start at -3. Coming back to this spot puts it in contact with DoorIn
    // again, and that arrival must not start a trip.
    const glm::vec3 doorstep = WalkUntilCarried(Character(), {0.05f, 0, 0});
    EXPECT_EQ(Character().Position(), glm::vec3(100, 0, 0));
    EXPECT_EQ(Manager().WorldTempPoint(), doorstep);
    host.Run(30);
    EXPECT_EQ(fades, 0) << "no fade on the way in";

    WalkUntilCarried(Character(), {0, 0, 0.05f});
    EXPECT_EQ(Character().Position(), doorstep) << "back exactly, in the frame of the trip out";
    EXPECT_TRUE(Fade().IsInState("Fading")) << "the fade fired in that same frame";
    host.Run(60);
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(Character().Position(), doorstep) << "not sent straight back into the house";

    // Walking off and into the way in again is a new trip.
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty steps of 0.05 carry the character 3 units off, to about x = -4.5, clear of the
        // box; the way back takes about 60 of the 120 frames allowed.
        Character().Translate({-0.05f, 0, 0});
        host.Run(1);
    }
    WalkUntilCarried(Character(), {0.05f, 0, 0});
    EXPECT_EQ(Character().Position(), glm::vec3(100, 0, 0));
    EXPECT_THAT(host.TakeLog(), IsEmpty());
}

TEST_F(TravelTest, ASecondWayInRemembersTheSpotInsideTheHouse) {
    WalkUntilCarried(Character(), {0.05f, 0, 0});
    // CellarIn leads to House like DoorIn, so entering it overwrites the remembered doorstep with
    // a spot near (100, 0, -3.5). The way out then leads there and not to the world.
    const glm::vec3 cellarStep = WalkUntilCarried(Character(), {0, 0, -0.05f});
    EXPECT_EQ(Character().Position(), glm::vec3(100, 0, 0));
    WalkUntilCarried(Character(), {0, 0, 0.05f});
    EXPECT_EQ(Character().Position(), cellarStep);
}

TEST_F(TravelTest, BodiesNotTaggedPlayerPassThrough) {
    engine::GameObject& crate = *host->Find("Crate");
    for (int frame = 0; frame < 120; ++frame) {
        // The crate goes from x = -3 to 3, straight through DoorIn. The tolerance below allows for
        // rounding over 120 additions.
        crate.Translate({0.05f, 0, 0});
        host.Run(1);
    }
    EXPECT_NEAR(crate.Position().x, 3, 1e-3f);
    EXPECT_EQ(Character().Position(), glm::vec3(-3, 0, 0));
    EXPECT_EQ(Manager().WorldTempPoint(), glm::vec3(0));
}

TEST(TravelWithoutManagerTest, ATripFailsWithALogLineWithoutMovingTheCharacter) {
    test::TestHost host;
    host.WriteAsset("scenes/Bare.json", R"({"objects": [
        {"name": "Character", "tag": "Player", "position": [-2, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
        {"name": "DoorIn", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
            {"type": "Travel", "fields": {"travelPoint": "House"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Bare"));
    host.Run(1);
    EXPECT_THAT(host.TakeLog(), IsEmpty()) << "finding no manager at scene start is not reported";
    engine::GameObject& character = *host->Find("Character");
    // Placed in the middle of the door, the character enters it at once. The three frames give one
    // line in all, so a failed trip is reported on entry and not again while the character stays
    // inside.
    character.SetPosition({0, 0, 0});
    host.Run(3);
    EXPECT_THAT(host.TakeLog(), ElementsAre("Bare: DoorIn/Travel: trigger entry: missing reference \"_travelManager\""));
    EXPECT_EQ(character.Position(), glm::vec3(0));
}

}  // namespace
