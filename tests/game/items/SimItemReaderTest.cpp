/*
 * Writes small item databases as JSON into a test host and checks what the reader builds from
 * them: the definitions, the component assets they share by name, and the log lines for what it
 * mended or refused. The first test puts many faults into one database, the second tries
 * footprints at and beyond the size limit. Both compare the log as a whole, so an extra, missing
 * or reworded line fails while the order does not matter. Assets are written before the database
 * is asked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "platform/inventory/InventorySystem.h"
#include "support/TestHost.h"

namespace {

using ::testing::UnorderedElementsAre;
using Sim::BuildingComponent;
using Sim::SimItemDefinition;

// Each odd entry carries a fault of its own, and the sound ones beside it show that the fault does
// not spread. Adding, removing or moving a definition changes the expected count and the index in
// the message about Lure.
constexpr const char* kDatabase = R"({
  "buildings": {
    "Fence": {"type": "Building", "model": "Post", "size": [1, 2], "amount": 1},
    "Hut":   {"type": "NPCHouse", "model": "Post", "size": [2.5, -1]},
    "Ghost": {"type": "Tree", "size": [1, 1]}
  },
  "recipes": {
    "FenceRecipe": {"craftItems": ["Wood", "Nothing", "Stone"], "itemsCount": [4, 9, 1]},
    "Short": {"craftItems": ["Wood"], "itemsCount": []}
  },
  "tools": {"Axe": {"itemAnimation": "Chop", "useAction": "Axe", "useDelay": 0.5}},
  "definitions": [
    {"kind": "SimItemDefinition", "name": "Wood", "guid": "00000000-0000-4000-8000-000000000001"},
    {"kind": "SimItemDefinition", "name": "Stone", "guid": "00000000-0000-4000-8000-000000000002", "canEat": true},
    {"kind": "SimItemDefinition", "name": "Fence", "guid": "00000000-0000-4000-8000-000000000003",
     "canBuild": true, "buildingComponent": "Fence", "craftComponent": "FenceRecipe"},
    {"kind": "SimItemDefinition", "name": "OldFence", "guid": "00000000-0000-4000-8000-000000000004", "buildingComponent": "Fence"},
    {"kind": "SimItemDefinition", "name": "Axe", "guid": "00000000-0000-4000-8000-000000000005",
     "canEquip": true, "equippedComponent": "Axe", "craftComponent": "Short"},
    {"kind": "SimItemDefinition", "name": "Hut", "guid": "00000000-0000-4000-8000-000000000006", "buildingComponent": "Hut"},
    {"kind": "SimItemDefinition", "name": "Ghost", "guid": "00000000-0000-4000-8000-000000000007", "buildingComponent": "Ghost"},
    {"kind": "SimItemDefinition", "name": "Lost", "guid": "00000000-0000-4000-8000-000000000008", "buildingComponent": "Nope"},
    {"kind": "SimItemDefinition", "name": "Lure", "guid": "00000000-0000-4000-8000-000000000009", "iconModel": "../secret"}
  ]})";

TEST(SimItemReader, ReadsDefinitionsWithSharedComponentAssetsAndReportsEachFault) {
    test::TestHost host;
    host.WriteAsset("templates/Post.json", R"({"name": "Post"})");
    host.WriteAsset("items/Game.json", kDatabase);
    const auto* db = host->FindSystem<platform::InventorySystem>()->Database("Game");
    ASSERT_TRUE(db);
    // Nine definitions are written and only Lure is dropped. Axe, Ghost and Lost stay, though
    // their recipe, model or building is at fault.
    ASSERT_EQ(db->Definitions().size(), 8u) << "a faulty component asset leaves its definition in place; a bad icon model does not";
    auto def = [&](const char* name) { return dynamic_cast<const SimItemDefinition*>(db->FindByName(name)); };

    const SimItemDefinition& fence = *def("Fence");
    EXPECT_TRUE(fence.CanBuild());
    EXPECT_FALSE(fence.CanEat());
    ASSERT_TRUE(fence.BuildingComponent());
    // Compares pointers, not contents: both definitions must share one object, not hold equal
    // copies.
    EXPECT_EQ(fence.BuildingComponent(), def("OldFence")->BuildingComponent()) << "one asset, two definitions";
    EXPECT_EQ(fence.BuildingComponent()->size, glm::vec2(1, 2));
    EXPECT_EQ(fence.BuildingComponent()->model.Name(), "Post");
    // Leaving out Nothing must take its count of 9 with it. From the counts 4, 9, 1 the recipe
    // keeps Wood 4 and Stone 1; dropping the item alone would make Stone cost 9.
    EXPECT_EQ(fence.CraftComponent()->craftItems, (std::vector<const SimItemDefinition*>{def("Wood"), def("Stone")}));
    EXPECT_EQ(fence.CraftComponent()->itemsCount, (std::vector<std::int32_t>{4, 1})) << "counts stay parallel";
    EXPECT_TRUE(def("Stone")->CanEat());

    const Sim::EquippedComponent& axe = *def("Axe")->EquippedComponent();
    EXPECT_EQ(axe.ItemAnimation(), "Chop");
    EXPECT_EQ(axe.UseAction(), Sim::ItemUseAction::Axe);
    EXPECT_FLOAT_EQ(axe.UseDelay(), 0.5f);
    // A missing count costs the whole recipe, unlike an unknown item, which costs only its own
    // entry.
    EXPECT_FALSE(def("Axe")->CraftComponent());

    const BuildingComponent& hut = *def("Hut")->BuildingComponent();
    EXPECT_EQ(hut.type, BuildingComponent::Type::NPCHouse);
    // The building survives with a mended size, and both sides are reported in a single log line.
    EXPECT_EQ(hut.size, glm::vec2(2, 0)) << "halves go to even, negatives to 0";
    // Ghost keeps its building component with an empty model, while Lost, which names no existing
    // entry, gets no component. Code that uses a building has to allow for both.
    EXPECT_FALSE(def("Ghost")->BuildingComponent()->model);
    EXPECT_FALSE(def("Lost")->BuildingComponent());

    // Definitions are numbered from 0 in these messages, so the ninth one, Lure, is
    // definitions[8].
    EXPECT_THAT(host.TakeLog(),
                UnorderedElementsAre(
                    R"(items/Game.json: definition "Axe": craftComponent: recipes "Short": itemsCount has fewer entries than craftItems)",
                    R"(items/Game.json: buildings "Hut": size.x 2.5 taken as 2; size.y -1.0 taken as 0)",
                    R"(items/Game.json: definition "Lost": buildingComponent: no buildings entry "Nope")",
                    R"(items/Game.json: recipes "FenceRecipe": craftItems: no SimItemDefinition "Nothing"; left out)",
                    R"(items/Game.json: buildings "Ghost": model: every building needs a model; it cannot be placed)",
                    R"(items/Game.json: definitions[8] "Lure": "../secret" is not a template name)"));

    const auto& factory = host->FindSystem<platform::InventorySystem>()->Factory();
    // The cast shows that the factory picks the instance type that belongs to the definition, not
    // a plain base instance.
    EXPECT_TRUE(dynamic_cast<Sim::SimItemInstance*>(factory.Create(fence, {1, 1}).get()));

    std::string error;
    // The same path names two assets, and the type asked for decides between them: the definition
    // itself or the building component it uses.
    EXPECT_EQ(host->GetAssets().Resolve(typeid(SimItemDefinition), "Game/Fence", error), &fence);
    EXPECT_EQ(host->GetAssets().Resolve(typeid(BuildingComponent), "Game/Fence", error), fence.BuildingComponent());
    EXPECT_FALSE(host->GetAssets().Resolve(typeid(BuildingComponent), "Game/Nope", error));
}

// A footprint of any whole size a map could hold is kept as it is; only sizes no map could
// ever hold (more cells, or a longer side, than the largest grid) are refused, with a line.
TEST(SimItemReader, KeepsEveryFootprintAMapCouldHoldAndRefusesTheRest) {
    struct Case {
        const char* name;
        const char* size;
        glm::vec2 kept;  // (-1, -1): refused
    };
    // The limit is 2048 x 2048 = 4194304 cells, which Field and Strip meet exactly. Sky has
    // 4196352, one row too many. Line has 0 cells by multiplication, so it is refused only because
    // the length of its side is checked too.
    const Case cases[] = {{"Barn", "[300, 2]", {300, 2}},
                          {"Field", "[2048, 2048]", {2048, 2048}},
                          {"Strip", "[4194304, 1]", {4194304, 1}},
                          {"Sky", "[2049, 2048]", {-1, -1}},
                          {"Line", "[5000000, 0]", {-1, -1}}};
    std::string buildings, definitions;
    for (const Case& c : cases) {
        buildings += std::string(buildings.empty() ? "" : ",") + "\"" + c.name + R"(": {"type": "Building", "model": "Post", "size": )" + c.size + "}";
        // The position of c in the array, counted from 1, becomes the last digit of its guid. That
        // needs c to be a reference into cases, and more than nine cases would make the guid too
        // long.
        definitions += std::string(definitions.empty() ? "" : ",") + R"({"kind": "SimItemDefinition", "name": ")" + c.name +
                       R"(", "guid": "00000000-0000-4000-8000-00000000000)" + std::to_string(&c - cases + 1) +
                       R"(", "buildingComponent": ")" + c.name + "\"}";
    }
    test::TestHost host;
    host.WriteAsset("templates/Post.json", R"({"name": "Post"})");
    host.WriteAsset("items/Big.json", R"({"buildings": {)" + buildings + R"(}, "definitions": [)" + definitions + "]}");
    const auto* db = host->FindSystem<platform::InventorySystem>()->Database("Big");
    ASSERT_TRUE(db);
    for (const Case& c : cases) {
        const auto* d = dynamic_cast<const SimItemDefinition*>(db->FindByName(c.name));
        ASSERT_TRUE(d) << c.name;
        // Only the building is refused; the definition was already required to exist above.
        if (c.kept.x < 0) {
            EXPECT_FALSE(d->BuildingComponent()) << c.name;
            continue;
        }
        ASSERT_TRUE(d->BuildingComponent()) << c.name;
        // Exact comparison works because floats hold these whole numbers without rounding, 4194304
        // being a power of two.
        EXPECT_EQ(d->BuildingComponent()->size, c.kept) << c.name;
    }
    // Nothing may be logged for the three sizes that were kept.
    EXPECT_THAT(host.TakeLog(),
                UnorderedElementsAre(
                    R"(items/Big.json: definition "Sky": buildingComponent: buildings "Sky": size 2049 x 2048 is more cells than any map holds (4194304))",
                    R"(items/Big.json: definition "Line": buildingComponent: buildings "Line": size 5000000 x 0 is more cells than any map holds (4194304))"));
}

}  // namespace
