#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/persistence/Travel.h"
#include "game/persistence/TravelManager.h"
#include "support/TestHost.h"

namespace {

// The character in the world, the house point, a way into the house and a way out.
constexpr const char* kScene = R"({"objects": [
    {"id": "character", "name": "Character", "tag": "Player", "position": [10, 0, 20]},
    {"id": "house", "name": "HousePoint", "position": [100, 0, 5]},
    {"name": "TravelManager", "components": [{"type": "TravelManager", "fields": {"player": "character", "housePoint": "house"}}]},
    {"name": "DoorIn", "components": [{"type": "Travel", "fields": {"travelPoint": "House"}}]},
    {"name": "DoorOut", "components": [{"type": "Travel", "fields": {"travelPoint": "World"}}]},
    {"name": "Crate", "tag": "Untagged", "position": [1, 2, 3]}
]})";

class TravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.WriteAsset("scenes/Home.json", kScene);
        ASSERT_TRUE(host->LoadScene("Home"));
        host.Run(1);
        ASSERT_THAT(host.TakeLog(), ::testing::IsEmpty());
    }
    engine::GameObject& Character() { return *host->Find("Character"); }
    void Enter(const char* volume, engine::GameObject& body) {
        host->Find(volume)->GetComponent<Sim::Travel>()->OnTriggerEnter(body);
    }

    test::TestHost host;
};

TEST_F(TravelTest, LeavingBeforeAnyTripGoesToTheOrigin) {
    Enter("DoorOut", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(0));
}

TEST_F(TravelTest, GoingInRemembersTheWorldSpotAndComingOutReturnsThereExactly) {
    Character().SetPosition({10.25f, 1.5f, -3.75f});
    Enter("DoorIn", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(100, 0, 5));
    Enter("DoorOut", Character());
    EXPECT_EQ(Character().Position(), glm::vec3(10.25f, 1.5f, -3.75f));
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
