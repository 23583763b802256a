#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/persistence/Travel.h"
#include "game/persistence/TravelManager.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

// A fade overlay's machine: "Fade" plays a clip whose start calls Fire on the overlay.
constexpr const char* kFadeMachine = R"({
  "parameters": [{"name": "Fade", "type": "trigger"}],
  "clips": {"fade": {"length": 0.5, "events": [{"time": 0, "operation": "Fire"}]}},
  "states": [{"name": "Clear"}, {"name": "Fading", "clip": "fade"}],
  "transitions": [{"from": "Clear", "to": "Fading", "conditions": [{"parameter": "Fade"}]},
                  {"from": "Fading", "to": "Clear", "exitTime": 1}]
})";

// The character in the world, the house point, the overlay, a way into the house and a way out.
constexpr const char* kScene = R"({"objects": [
    {"id": "character", "name": "Character", "tag": "Player", "position": [10, 0, 20]},
    {"id": "house", "name": "HousePoint", "position": [100, 0, 5]},
    {"id": "overlay", "name": "Overlay", "components": [{"type": "Hook"}, {"type": "Animator", "fields": {"controller": "Fade"}}]},
    {"name": "TravelManager", "components": [{"type": "TravelManager",
        "fields": {"player": "character", "housePoint": "house", "fade": "overlay"}}]},
    {"name": "DoorIn", "components": [{"type": "Travel", "fields": {"travelPoint": "House"}}]},
    {"name": "DoorOut", "components": [{"type": "Travel", "fields": {"travelPoint": "World"}}]},
    {"name": "Crate", "tag": "Untagged", "position": [1, 2, 3]}
]})";

class TravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.WriteAsset("animations/Fade.json", kFadeMachine);
        host.WriteAsset("scenes/Home.json", kScene);
        ASSERT_TRUE(host->LoadScene("Home"));
        host->Find("Overlay")->GetComponent<test::Hook>()->onFire = [this](test::Hook&) { ++fades; };
        host.Run(1);
        ASSERT_THAT(host.TakeLog(), ::testing::IsEmpty());
    }
    engine::GameObject& Character() { return *host->Find("Character"); }
    void Enter(const char* volume, engine::GameObject& body) {
        host->Find(volume)->GetComponent<Sim::Travel>()->OnTriggerEnter(body);
    }

    engine::Animator& Fade() { return *host->Find("Overlay")->GetComponent<engine::Animator>(); }

    test::TestHost host;
    int fades = 0;
};

TEST_F(TravelTest, LeavingBeforeAnyTripGoesToTheOrigin) {
    Enter("DoorOut", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(0));
}

TEST_F(TravelTest, GoingInRemembersTheWorldSpotAndComingOutReturnsThereExactly) {
    Character().SetPosition({10.25f, 1.5f, -3.75f});
    Enter("DoorIn", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(100, 0, 5));
    host.Run(30);
    EXPECT_EQ(fades, 0) << "no fade on the way in";

    Enter("DoorOut", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(10.25f, 1.5f, -3.75f)) << "moved at once, not after the fade";
    EXPECT_TRUE(Fade().IsTriggerSet("Fade"));
    host.Run(60);
    EXPECT_EQ(fades, 1);
}

TEST_F(TravelTest, ASecondWayInRemembersTheSpotInsideTheHouse) {
    Enter("DoorIn", Character());
    Character().SetPosition({101, 0, 6});  // walked a little inside
    Enter("DoorIn", Character());
    Enter("DoorOut", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(101, 0, 6));
}

TEST_F(TravelTest, BodiesNotTaggedPlayerPassThrough) {
    engine::GameObject& crate = *host->Find("Crate");
    Enter("DoorIn", crate);
    Enter("DoorOut", crate);
    EXPECT_EQ(crate.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Character().Position(), glm::vec3(10, 0, 20));
    EXPECT_EQ(host->Find("TravelManager")->GetComponent<Sim::TravelManager>()->WorldTempPoint(), glm::vec3(0));
}

TEST(TravelWithoutManagerTest, ATripFailsWithoutMovingTheCharacter) {
    test::TestHost host;
    host.WriteAsset("scenes/Bare.json", R"({"objects": [
        {"name": "Character", "tag": "Player", "position": [1, 0, 1]},
        {"name": "DoorIn", "components": [{"type": "Travel", "fields": {"travelPoint": "House"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Bare"));
    host.Run(1);
    EXPECT_TRUE(host.TakeLog().empty()) << "finding no manager at scene start is not reported";
    engine::GameObject& character = *host->Find("Character");
    EXPECT_THROW(host->Find("DoorIn")->GetComponent<Sim::Travel>()->OnTriggerEnter(character),
                 engine::MissingReference);
    EXPECT_EQ(character.Position(), glm::vec3(1, 0, 1));
}

}  // namespace
