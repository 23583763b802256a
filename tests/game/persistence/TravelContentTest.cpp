#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/persistence/Portal.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/persistence/TravelManager.h"
#include "platform/inventory/PlayerInventory.h"
#include "platform/save/SaveSystem.h"
#include "support/TestHost.h"

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The game's own scenes: the ways into and out of the house and the portals between the
// world and the meadow, walked by a stand-in body for the character.
class TravelContentTest : public ::testing::Test {
protected:
    void Start(const char* scene) {
        ASSERT_TRUE(host->LoadScene(scene));
        host.Play();
        Arrive();
    }
    // The scene change at the end of the frame, the next scene's start, its loads.
    void Arrive() {
        host.Run(2);
        platform::SaveSystem::Of(*host).WaitIdle();
        host.Run(1);
        const auto log = host.TakeLog();
        // Until the screens bring the player's inventory, only the loads may complain; the
        // character logs the tag of what it touches.
        EXPECT_THAT(log, Each(AnyOf(HasSubstr("SaveLoad/SaveLoadSystem: routine: "), testing::Truly(test::IsQuietStartLine))));
    }
    // Where a body stands on the ground plane: the character falls and settles after a move.
    static glm::vec2 Plan(glm::vec3 p) { return {p.x, p.z}; }
    // Walks towards target, a twentieth of a unit a frame, until carried off (a jump).
    void WalkUntilCarried(engine::GameObject& body, glm::vec3 target) {
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec3 expected = body.Position() + 0.05f * glm::normalize(target - body.Position());
            body.SetPosition(expected);
            host.Run(1);
            if (glm::distance(body.Position(), expected) > 1.0f) return;
        }
        ADD_FAILURE() << "never carried off";
    }

    test::TestHost host{std::filesystem::path(HOMESTEAD_ASSETS_DIR)};
};

TEST_F(TravelContentTest, TheHouseIsEnteredAndLeftThroughItsDoors) {
    Start("World");
    engine::GameObject& walker = *host->Find("Player");
    const glm::vec3 door = host->Find("HouseDoor")->Position();
    const glm::vec3 house = host->Find("HousePoint")->Position();
    walker.SetPosition(door + glm::vec3(0, 0, -3));
    host.Run(2);
    WalkUntilCarried(walker, door);
    EXPECT_EQ(walker.Position(), house);
    host.Run(30);
    EXPECT_LT(glm::distance(Plan(walker.Position()), Plan(house)), 0.05f) << "the arrival point lies in no volume";

    const glm::vec3 remembered = host->Find("TravelManager")->GetComponent<Sim::TravelManager>()->WorldTempPoint();
    WalkUntilCarried(walker, host->Find("HouseExit")->Position());
    EXPECT_EQ(walker.Position(), remembered);
    host.Run(30);
    EXPECT_LT(glm::distance(Plan(walker.Position()), Plan(remembered)), 0.05f) << "arriving at the door does not go back in";
    EXPECT_TRUE(host->Find("FadeOverlay")->GetComponent<engine::Animator>()->IsInState("Fade"));
    EXPECT_THAT(host.TakeLog(), Not(Contains(HasSubstr("Travel"))));
}

TEST_F(TravelContentTest, PortalsLeadToTheMeadowAndBackAndTheOldGateIsShut) {
    Start("World");
    // A body rolled against the old gate, floating so that it meets nothing else.
    engine::GameObject& ball = host->CreateObject("Ball");
    ball.SetPosition(host->Find("PortalRuins")->Position() + glm::vec3(-3, 0, 0));
    ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.SetVelocity({4, 0, 0});
    host.Run(60);
    auto* gate = host->Find("PortalRuins")->GetComponent<Sim::Portal>();
    EXPECT_TRUE(gate->panelPortal.Get()->ActiveSelf());
    EXPECT_FALSE(gate->portalButton->interactable);
    EXPECT_EQ(gate->textPortalDesc->text, gate->textPortalDisable);

    // The panel's use button, as the player would press it once the panel is open.
    auto use = [&](const char* portalName) {
        auto* portal = host->Find(portalName)->GetComponent<Sim::Portal>();
        ASSERT_TRUE(portal->portalEnable);
        portal->panelPortal.Get()->SetActive(true);
        portal->portalButton->Press();
    };
    // The bag's contents, "Name xAmount" per slot.
    auto bag = [&] {
        std::vector<std::string> out;
        const auto* inventory = host->FindComponent<platform::PlayerInventory>();
        const platform::ItemCollection* collection = inventory->ItemCollectionAt(0);
        for (int s = 0; s < collection->SlotCount(); ++s) {
            const auto* item = collection->ItemAt(s);
            out.push_back(item ? item->Definition()->Name() + " x" + std::to_string(collection->AmountAt(s)) : "-");
        }
        return out;
    };
    // The world scene does not hold a save/load system yet; the test brings one, since a
    // portal stays put without it.
    auto& saveLoad = host->CreateObject("SaveLoad").AddComponent<Sim::SaveLoadSystem>();
    saveLoad.player = host->Find("Player")->Ref();
    host.Run(1);
    host.TakeLog();
    const auto carried = bag();
    ASSERT_NE(carried.front(), "-") << "the world starts the bag with a few things";
    use("PortalMeadow");
    Arrive();
    EXPECT_EQ(host->GetSceneName(), "Meadow");
    EXPECT_EQ(bag(), carried) << "the inventory comes along into the meadow's own";
    use("PortalWorld");
    Arrive();
    EXPECT_EQ(host->GetSceneName(), "World");
}

}  // namespace
