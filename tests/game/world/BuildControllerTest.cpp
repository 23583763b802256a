#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/items/SimItemDefinition.h"
#include "game/world/BuildController.h"
#include "game/world/MapController.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Sim::BuildController;
using State = Sim::BuildController::State;

constexpr engine::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

// A 30 x 30 grid at height 0 over ground on layer 10, a camera 3 units above the ground
// looking straight down (so the screen's centre sees the ground 3 units away), and the build
// controller standing at the player, who faces +z. The hut's model has two renderers, one
// with two materials, and starts blue.
struct BuildFixture {
    // character: the player is steered by a controller that turns its model, not its root.
    explicit BuildFixture(bool character = false) {
        const std::string steering = character ? R"(, "components": [{"type": "PlayerController", "fields": {"playerModel": "model"}}])" : "";
        const std::string model = character ? R"(, {"id": "model", "name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Walk"}}]})" : "";
        host.WriteAsset("animations/Walk.json", R"({"parameters": [{"name": "MoveSpeed", "type": "float"}], "states": [{"name": "Idle"}]})");
        host.WriteAsset("items/Test.json", R"({
          "buildings": {"Hut": {"type": "Building", "model": "HutModel", "size": [2, 1]},
                        "Post": {"type": "Building", "model": "HutModel", "size": [1, 1]}},
          "definitions": [
            {"kind": "SimItemDefinition", "name": "Hut", "guid": "00000000-0000-4000-8000-000000000001",
             "buildingComponent": "Hut", "canBuild": true},
            {"kind": "SimItemDefinition", "name": "Post", "guid": "00000000-0000-4000-8000-000000000002",
             "buildingComponent": "Post"}]})");
        host.WriteAsset("items/Other.json", R"({
          "buildings": {"Shed": {"type": "Building", "model": "HutModel", "size": [1, 1]},
                        "Bare": {"type": "Building", "size": [1, 1]}},
          "definitions": [{"kind": "SimItemDefinition", "name": "Shed", "guid": "00000000-0000-4000-8000-000000000003",
                           "buildingComponent": "Shed"}]})");
        host.WriteAsset("templates/HutModel.json", R"({"name": "Hut", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cube", "materials": [{"color": [0, 0, 1, 1]}, {"color": [0, 0, 1, 1]}]}}],
          "children": [{"name": "Roof", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"color": [0, 0, 1, 1]}]}}]}]})");
        host.WriteAsset("scenes/Build.json", R"({"objects": [
          {"id": "map", "name": "Map", "components": [{"type": "MapController", "fields": {
             "itemDefinitionDatabase": "Test", "startPos": [0, 0, 0], "endPos": [29, 0, 29]}}]},
          {"name": "Ground", "layer": 10, "position": [15, -0.5, 15],
           "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
          {"name": "Wall", "layer": 3, "position": [15, 1, 15],
           "components": [{"type": "BoxCollider", "fields": {"size": [60, 0.2, 60]}}]},
          {"name": "Camera", "position": [5, 3, 7.5], "euler": [90, 0, 0], "components": [{"type": "Camera"}]},
          {"name": "Bag", "components": [{"type": "ItemCollection", "fields": {"slotCount": 2, "startItems": ["Test/Hut"]}}]},
          {"name": "Overlay", "active": false, "components": [{"type": "UiCanvas"}, {"type": "UiImage"}]},
          {"id": "player", "name": "Player", "position": [5, 0, 5.5])" + steering + R"(, "children": [
            {"name": "Builder", "components": [{"type": "BuildController", "fields": {"player": "player", "mapController": "map"}}]})" +
                                                model + R"(]}
        ]})");
        EXPECT_TRUE(host->LoadScene("Build"));
        host.Run(1);
        EXPECT_THAT(host.TakeLog(), IsEmpty());
        builder = host->FindComponent<BuildController>();
        map = host->FindComponent<Sim::MapController>();
    }

    engine::AssetRef<Sim::BuildingComponent> Building(const std::string& name) {
        std::string error;
        const void* b = host->GetAssets().Resolve(typeid(Sim::BuildingComponent), name, error);
        return {name, static_cast<const Sim::BuildingComponent*>(b)};
    }
    void Start(const char* name = "Test/Hut") { builder->StartBuild(Building(name)); }
    engine::GameObject& Player() { return *host->Find("Player"); }
    engine::GameObject& Preview() { return *builder->Preview(); }
    // Every material colour of the preview, in the order the build controller tints them.
    std::vector<engine::Color> Colours() {
        std::vector<engine::MeshRenderer*> renderers;
        Preview().GetComponentsInChildren(renderers);
        std::vector<engine::Color> out;
        for (auto* r : renderers)
            for (const auto& m : r->materials) out.push_back(m.color);
        return out;
    }
    // Puts a post on a cell, as if something else had been built there meanwhile.
    void Occupy(float x, float z) { ASSERT_TRUE(map->PlaceObject({x, 0, z}, 1, true)); }
    // One frame with the pointer at the screen's centre (or at), the primary button held or
    // not and the secondary clicked (pressed, then let go in the next frame) or not.
    void Frame(bool hold, bool confirm, glm::vec2 at = {640, 360}) {
        auto& input = host->GetInput();
        input.SetPointer(at);
        if (hold) input.PressButton(0);
        if (confirm) input.PressButton(1);
        host.Run(1);
        input.ReleaseButton(0);
        input.ReleaseButton(1);
        if (confirm) host.Run(1);  // a click places when it lets go
    }
    void MoveCamera(glm::vec3 p) { host->Find("Camera")->SetPosition(p); }

    test::TestHost host;
    BuildController* builder = nullptr;
    Sim::MapController* map = nullptr;
};

TEST(BuildController, StartPutsATintedPreviewOnTheCellsAheadOfThePlayer) {
    BuildFixture f;
    f.Start();
    EXPECT_EQ(f.builder->GetState(), State::FindPlace);
    // Wanted centre (5, 7.5): start cell (4, 7), so the 2 x 1 hut stands at (5, 0, 7.5).
    EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    EXPECT_THAT(f.Colours(), ElementsAre(kGreen, kGreen, kGreen));

    f.Occupy(4, 7);
    f.Start("Test/Post");  // centre (5, 7.5): start cell (4, 7) with halves to even, taken
    EXPECT_EQ(f.Preview().Position(), glm::vec3(4.5f, 0, 7.5f));
    EXPECT_THAT(f.Colours(), Each(kRed));
}

// Without ground within 6 units of the camera, or with the pointer resting and the preview
// near, a frame changes nothing: not even the tint, though the cells below were taken.
TEST(BuildController, FramesWithoutAPlaceLeaveThePreviewAndItsTint) {
    BuildFixture f;
    f.Start();
    f.Occupy(5, 7);
    f.Frame(false, false);
    EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    EXPECT_THAT(f.Colours(), Each(kGreen));

    f.MoveCamera({12, 6.5f, 12});  // the ground is 6.5 away; the wall on layer 3 does not count
    f.Frame(true, false);
    EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    EXPECT_THAT(f.Colours(), Each(kGreen));

    f.MoveCamera({12, 5.5f, 12});
    f.Frame(true, false);
    EXPECT_EQ(f.Preview().Position(), glm::vec3(12, 0, 12.5f)) << "start cell (11, 12)";
    f.MoveCamera({5, 3, 7.5f});
    f.Frame(true, false);
    EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    EXPECT_THAT(f.Colours(), Each(kRed));
    EXPECT_EQ(f.builder->GetState(), State::FindPlace);
}

TEST(BuildController, LeftBehindThePreviewComesBackInFrontOfThePlayer) {
    BuildFixture f;
    f.Start();
    f.Occupy(14, 22);
    f.Player().SetPosition({15, 0, 20});  // 16 units from the preview
    f.Frame(false, false);
    // Wanted centre (15, 22): start cell (14, 22), taken.
    EXPECT_EQ(f.Preview().Position(), glm::vec3(15, 0, 22.5f));
    EXPECT_THAT(f.Colours(), Each(kRed));
}

// The way back is the way the character faces: its model turns, its root does not.
TEST(BuildController, ThePreviewComesBackWhereTheCharacterFaces) {
    BuildFixture f(true);
    engine::GameObject& model = *f.host->Find("Model");
    model.LookAt(model.Position() + glm::vec3(-1, 0, 0));  // west
    f.Start();
    // Wanted centre (3, 5.5): start cell (2, 5).
    EXPECT_EQ(f.Preview().Position(), glm::vec3(3, 0, 5.5f));
    f.Player().SetPosition({15, 0, 20});
    model.LookAt(model.Position() + glm::vec3(0, 0, -1));  // south
    f.Frame(false, false);
    // Wanted centre (15, 18): start cell (14, 18), halves to even.
    EXPECT_EQ(f.Preview().Position(), glm::vec3(15, 0, 18.5f));
}

TEST(BuildController, ConfirmingPlacesAGreenPreviewAndDiscardsARedOne) {
    {
        BuildFixture f;
        auto& bag = *f.host->Find("Bag")->GetComponent<platform::ItemCollection>();
        const auto revision = bag.Revision();
        f.Start();
        f.Frame(true, true);  // the held primary button wins
        EXPECT_EQ(f.builder->GetState(), State::FindPlace);
        f.Frame(false, true);
        EXPECT_EQ(f.builder->GetState(), State::None);
        ASSERT_TRUE(f.builder->Preview());
        EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
        EXPECT_THAT(f.Colours(), Each(kWhite));
        const Sim::BuildingComponent* hut = f.Building("Test/Hut").Get();
        EXPECT_EQ(f.map->GetBuilding({4, 0, 7}), hut);
        EXPECT_EQ(f.map->GetBuilding({5, 0, 7}), hut);
        EXPECT_EQ(f.map->GetBuilding({6, 0, 7}), nullptr);
        EXPECT_EQ(bag.Revision(), revision) << "building takes nothing from the inventory";
        f.Frame(false, true);  // build mode is over
        EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    }
    {
        BuildFixture f;
        f.Start();
        f.Occupy(5, 7);
        f.Frame(false, true);
        EXPECT_EQ(f.builder->GetState(), State::None);
        f.host.Run(1);
        EXPECT_FALSE(f.builder->Preview());
        EXPECT_EQ(f.map->GetBuilding({4, 0, 7}), nullptr);
        EXPECT_THAT(f.host.TakeLog(), ElementsAre("Something is in the way"));
    }
}

// A building never goes up on the farmer: its collider would throw the character out of it.
TEST(BuildController, AFootprintUnderTheFarmerIsRefused) {
    BuildFixture f;
    f.Start();
    f.Player().SetPosition({5, 0, 7.5f});  // inside the hut's cells (4, 7) and (5, 7)
    f.Frame(false, true);
    EXPECT_EQ(f.builder->GetState(), State::None);
    EXPECT_EQ(f.map->GetBuilding({4, 0, 7}), nullptr);
    EXPECT_THAT(f.host.TakeLog(), ElementsAre("Something is in the way"));
}

// A building with a price is paid when it is placed, and only then: a refused spot, Escape
// and a price that can no longer be paid cost nothing and place nothing.
TEST(BuildController, APriceIsPaidOnlyWhenTheBuildingIsPlaced) {
    struct Case {
        const char* what;
        bool occupied, escape, canPay;
        int paid;
        bool placed;
    };
    for (const Case c : {Case{"placed", false, false, true, 1, true}, Case{"refused spot", true, false, true, 0, false},
                         Case{"cancelled", false, true, true, 0, false}, Case{"cannot pay", false, false, false, 1, false}}) {
        BuildFixture f;
        int paid = 0;
        f.builder->StartBuild(f.Building("Test/Hut"), [&] { return ++paid, c.canPay; });
        if (c.occupied) f.Occupy(5, 7);
        if (c.escape) {
            f.host->GetInput().PressKey(engine::Key::Escape);
            f.host.Run(1);
            f.host->GetInput().ReleaseKey(engine::Key::Escape);
        }
        f.Frame(false, true);
        f.host.Run(1);
        EXPECT_EQ(paid, c.paid) << c.what;
        EXPECT_EQ(f.builder->GetState(), State::None) << c.what;
        EXPECT_EQ(f.map->GetBuilding({4, 0, 7}) != nullptr && !c.occupied, c.placed) << c.what;
        EXPECT_EQ(f.builder->Preview() != nullptr, c.placed) << c.what;
    }
}

// Presses on the interface (a button of the build menu) never reach the ground or confirm.
TEST(BuildController, PressesOverTheInterfaceStayThere) {
    BuildFixture f;
    f.Start();
    f.Occupy(5, 7);
    f.MoveCamera({12, 3, 12});
    for (const engine::ObjectRef& r : f.host->GetRootObjects())
        if (r->Name() == "Overlay") r->SetActive(true);
    f.Frame(true, false);
    f.Frame(false, true);  // over the interface the secondary button is the interface's too
    EXPECT_EQ(f.Preview().Position(), glm::vec3(5, 0, 7.5f));
    EXPECT_THAT(f.Colours(), Each(kGreen));
    EXPECT_EQ(f.builder->GetState(), State::FindPlace);
}

// A right drag is the camera's: pressed, moved across the screen and let go, it places
// nothing; a right click where it went down places.
TEST(BuildController, ARightDragNeverPlacesAndARightClickDoes) {
    BuildFixture f;
    f.Start();
    auto& input = f.host->GetInput();
    input.SetPointer({640, 360});
    input.PressButton(1);
    for (float x : {700.0f, 900.0f, 1100.0f}) {
        input.SetPointer({x, 360});
        f.host.Run(1);
    }
    input.ReleaseButton(1);
    f.host.Run(2);
    EXPECT_EQ(f.builder->GetState(), State::FindPlace) << "the drag placed nothing";
    EXPECT_EQ(f.map->GetBuilding({4, 0, 7}), nullptr);
    f.Frame(false, true, {1100, 360});
    EXPECT_EQ(f.builder->GetState(), State::None) << "a click places";
    EXPECT_NE(f.map->GetBuilding({4, 0, 7}), nullptr);
}

// A tap on the ground moves the preview there and places nothing; F places it, as the
// secondary button does.
TEST(BuildController, ATapMovesThePreviewAndFPlacesIt) {
    BuildFixture f;
    f.Start();
    // The camera looks straight down from (5, 3, 7.5): a point right of the centre is ground
    // to the east.
    f.Frame(true, false, {1000, 360});
    f.Frame(false, false, {1000, 360});
    f.host.Run(2);
    EXPECT_EQ(f.builder->GetState(), State::FindPlace) << "a let-go button places nothing";
    EXPECT_EQ(f.Preview().Position(), glm::vec3(7, 0, 7.5f)) << "start cell (6, 7)";

    f.host->GetInput().PressKey(engine::Key::F);
    f.host.Run(1);
    EXPECT_EQ(f.builder->GetState(), State::None);
    EXPECT_NE(f.map->GetBuilding({6, 0, 7}), nullptr);
    EXPECT_THAT(f.Colours(), Each(kWhite));
}

TEST(BuildController, StartingAgainDiscardsThePreviewBeingPositioned) {
    BuildFixture f;
    f.Start();
    engine::ObjectRef first = f.Preview().Ref();
    f.Start("Test/Post");
    f.host.Run(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(f.builder->Preview());

    // A placed building is the map's: a later start leaves it standing.
    f.Frame(false, true);
    engine::ObjectRef placed = f.Preview().Ref();
    f.Start();
    f.host.Run(1);
    EXPECT_TRUE(placed);
}

TEST(BuildController, BuildingsThatCannotBePlacedAreRefused) {
    BuildFixture f;
    f.Start("Other/Shed");
    EXPECT_EQ(f.builder->GetState(), State::None);
    EXPECT_FALSE(f.builder->Preview());
    EXPECT_THAT(f.host.TakeLog(), ElementsAre(HasSubstr("\"Shed\" is not a placeable object of the map")));

    EXPECT_THROW(f.Start("Other/Bare"), engine::MissingReference);
    EXPECT_EQ(f.builder->GetState(), State::None);
}

TEST(BuildController, APreviewDestroyedElsewhereEndsBuildMode) {
    BuildFixture f;
    f.Start();
    f.host->Destroy(f.Preview());
    f.host.Run(3);
    EXPECT_EQ(f.builder->GetState(), State::None);
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
}

}  // namespace
