/*
 * Checks what pressing a portal's button does to the saved inventory and the current scene, and
 * how a collision sets up the portal's panel. The first fixture builds on the farm: a test writes
 * a Gate scene with a portal appended, loads it, presses the button and runs frames until the
 * scene has had time to change. The inventory crosses over through Save.json, so Settle must come
 * before the new bags are read. The second fixture needs no farm or save system; it drops a ball
 * on a portal and reads the panel's state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/persistence/Portal.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The farm with a portal to `target`: an inactive panel holding the description and the
// use button, whose press calls the portal's Use.
engine::Json WithPortal(engine::Json objects, const std::string& target, bool enabled) {
    objects.push_back(engine::Json::parse(R"({"id": "portal", "name": "Portal", "components": [{"type": "Portal", "fields": {
        "portalEnable": false, "panelPortal": "panel", "textPortalDesc": "desc",
        "textPortalEnable": "A path leads on", "textPortalDisable": "The path is overgrown", "portalButton": "use"}}]})"));
    // The target and the flag are filled in while the portal is still the last element; once the
    // panel is appended, back() would name the panel, which has no components of its own.
    objects.back()["components"][0]["fields"]["sceneToLoad"] = target;
    objects.back()["components"][0]["fields"]["portalEnable"] = enabled;
    objects.push_back(engine::Json::parse(R"({"id": "panel", "name": "PortalPanel", "active": false, "children": [
        {"id": "desc", "name": "Description", "components": [{"type": "UiText"}]},
        {"id": "use", "name": "UseButton", "components": [{"type": "UiButton",
            "fields": {"onPress": [{"object": "portal", "component": "Portal", "operation": "Use"}]}}]}]})"));
    return objects;
}

class PortalTest : public ::testing::Test, public test::PersistenceFixture {
protected:
    void SetUp() override {
        engine::Json meadow = FarmObjects();
        // With no start items, Meadow can show a stone and an axe only if they were read from
        // Save.json.
        meadow[1]["components"][0]["fields"].erase("startItems");  // arrives with empty bags
        WriteScene("Meadow", meadow);
    }
    void Press() {
        // The panel holds the button; the portal's Use runs whether or not the panel shows.
        auto* panel = host->Find("Portal")->GetComponent<Sim::Portal>()->panelPortal.Get();
        panel->SetActive(true);
        host->Find("UseButton")->GetComponent<engine::UiButton>()->Press();
    }
};

TEST_F(PortalTest, UseSavesTheInventoryOnlyAndTheNextSceneReadsIt) {
    WriteScene("Gate", WithPortal(FarmObjects(), "Meadow", true));
    Start("Gate");
    Settle();
    host.TakeLog();
    Bag(1).Set(1, Item(kSeed), 6);
    Press();
    EXPECT_EQ(host->GetSceneName(), "Gate") << "the scene changes at the end of the frame";
    host.Run(2);  // the change, then Meadow's start asks for its loads
    Settle();
    EXPECT_EQ(host->GetSceneName(), "Meadow");
    // Use writes no position, which is also why the one line in the log below is about
    // Player.json: Meadow asks for both files and finds Save.json alone.
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Player.json")));
    EXPECT_THAT(Contents(0), ElementsAre("Stone x1", "Axe x1", "-", "-"));
    EXPECT_THAT(Contents(1), ElementsAre("-", "Seed x6", "-"));
    EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr("Load \"Player.json\": nothing saved")));
}

TEST_F(PortalTest, WithoutASaveLoadSystemUseStaysAndSavesNothing) {
    engine::Json objects = WithPortal(FarmObjects(), "Meadow", true);
    // Index 4 holds because WithPortal appends its objects behind the farm's; putting them in
    // front would make this erase another object.
    objects.erase(4);  // the Systems object
    WriteScene("Gate", objects);
    Start("Gate");
    host.TakeLog();
    Press();
    host.Run(2);
    Settle();
    EXPECT_EQ(host->GetSceneName(), "Gate");
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save.json")));
    EXPECT_THAT(host.TakeLog(), ElementsAre("Gate: UseButton/UiButton: press: the scene has no SaveLoadSystem; staying here"));
}

TEST_F(PortalTest, AnUnknownSceneIsTheHostsErrorAfterTheSaveStarted) {
    WriteScene("Gate", WithPortal(FarmObjects(), "Nowhere", true));
    Start("Gate");
    Settle();
    host.TakeLog();
    Press();
    host.Run(2);
    Settle();
    EXPECT_EQ(host->GetSceneName(), "Gate");
    // The save is started before the unknown scene is refused, so the file is there although the
    // game stays in Gate.
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Save.json")));
    EXPECT_THAT(host.TakeLog(), ElementsAre("Scene \"Nowhere\" is not a scene of the game; staying in \"Gate\""));
}

// The panel's behaviour on collisions: a portal stone with a solid collider and a ball that
// the tests drop on it.
class PortalPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Json objects = WithPortal(engine::Json::array(), "Meadow", false);
        // Starting from an empty array makes the portal element 0, so the collider lands on it. It
        // is not marked as a trigger, so the ball meets it as a solid body.
        objects[0]["components"].push_back({{"type", "BoxCollider"}, {"fields", {{"size", {2, 1, 2}}}}});
        objects.push_back(engine::Json::parse(R"({"name": "Ball", "tag": "Untagged", "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.25}}, {"type": "Rigidbody"}]})"));
        host.WriteAsset("scenes/Stone.json", engine::Json{{"objects", objects}}.dump());
        ASSERT_TRUE(host->LoadScene("Stone"));
        host.Run(1);
        portal = host->Find("Portal")->GetComponent<Sim::Portal>();
        Ball().SetPosition({0, 10, 0});  // out of the way until dropped
        host.Run(1);
    }
    engine::GameObject& Ball() { return *host->Find("Ball"); }
    engine::GameObject& Panel() { return *portal->panelPortal.Get(); }
    const std::string& Description() { return portal->textPortalDesc->text; }
    bool Pressable() { return portal->portalButton->interactable; }
    // Drops the ball from just above the stone and lets it come to rest there.
    void Drop() {
        Ball().SetPosition({0, 1.5f, 0});
        // Clears the speed the ball gathered in falling, so a second drop starts from rest like
        // the first.
        Ball().GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
        host.Run(60);
    }

    test::TestHost host;
    Sim::Portal* portal = nullptr;
};

TEST_F(PortalPanelTest, AnyBodyOpensThePanelAndEachCollisionSetsItFromTheFlag) {
    EXPECT_FALSE(Panel().ActiveSelf());
    Drop();
    EXPECT_TRUE(Panel().ActiveSelf()) << "an untagged ball opens it as well as the character would";
    EXPECT_EQ(Description(), "The path is overgrown");
    EXPECT_FALSE(Pressable());
    portal->portalButton->Press();
    host.Run(2);
    EXPECT_EQ(host->GetSceneName(), "Stone") << "the disabled button takes no press";

    // The flag alone changes here. The ball is lying on the stone, so no new collision begins in
    // the next five frames, and the text stays as the last collision left it until Drop lifts the
    // ball off and lets it land again.
    portal->SetPortalEnable(true);
    EXPECT_TRUE(portal->PortalEnable());
    host.Run(5);
    EXPECT_EQ(Description(), "The path is overgrown") << "the open panel is not refreshed by the flag";
    EXPECT_FALSE(Pressable());
    Drop();
    EXPECT_EQ(Description(), "A path leads on");
    EXPECT_TRUE(Pressable());

    portal->ClosePortalPanel();
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_THAT(host.TakeLog(), IsEmpty());
}

}  // namespace
