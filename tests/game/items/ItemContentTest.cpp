/*
 * Checks the shipped item database, world scene and player template by loading them into a test
 * host on the real assets folder, so an edit to the content alone can fail here. The first two
 * tests also read the host's log, where loading faults show up as lines. Most counts are minimums,
 * so adding items keeps them passing. One test needs no host and looks only at the order of
 * members in memory.
 */
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
#include "game/items/AimPoint.h"
#include "game/items/Hand.h"
#include "game/items/SimItemDefinition.h"
#include "platform/inventory/InventorySystem.h"
#include "support/TestHost.h"

namespace {

using Type = Sim::BuildingComponent::Type;

// The game's own database loads cleanly and holds what the world and the player need.
TEST(ItemContent, TheGameDatabaseLoadsCleanlyWithEveryKindOfItem) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    const platform::ItemDatabase* db = host->FindSystem<platform::InventorySystem>()->Database("Items");
    ASSERT_TRUE(db);
    EXPECT_TRUE(host.TakeLog().empty());
    // byType is indexed by the number behind Type, so a type with a value of 6 or more needs a
    // larger array.
    int byType[6] = {}, eat = 0, equip = 0, build = 0, recipes = 0;
    for (const platform::ItemDefinition* d : db->Definitions()) {
        const auto* sim = dynamic_cast<const Sim::SimItemDefinition*>(d);
        ASSERT_TRUE(sim) << d->Name();
        if (const Sim::BuildingComponent* b = sim->BuildingComponent()) {
            ++byType[int(b->type)];
            EXPECT_TRUE(b->model) << d->Name();
            // A size with either side 0 covers no cells and fails here.
            EXPECT_GT(b->size.x * b->size.y, 0) << d->Name();
        }
        eat += sim->CanEat();
        // An item counts only when its flag and its component are both there, since either alone
        // is not enough to use it.
        equip += sim->CanEquip() && sim->EquippedComponent();
        build += sim->CanBuild() && sim->BuildingComponent();
        recipes += sim->CraftComponent() && !sim->CraftComponent()->craftItems.empty();
    }
    EXPECT_GE(byType[int(Type::NPCHouse)], 3);
    EXPECT_GE(byType[int(Type::Grass)], 3);
    EXPECT_GE(byType[int(Type::Tree)], 3);
    EXPECT_GE(byType[int(Type::Shroom)], 2);
    EXPECT_GE(byType[int(Type::Seedlings)], 1);
    EXPECT_GE(eat, 3);
    EXPECT_GE(equip, 3);
    EXPECT_GE(build, 4);
    EXPECT_GE(recipes, 5);
    for (const char* name : {"Wood", "Stone", "Fibre", "Axe", "Shovel", "FishingRod", "Fence", "Tent", "Well"})
        EXPECT_TRUE(db->FindByName(name)) << name;
}

TEST(ItemContent, TheWorldSceneGeneratesAWorldWithoutAFault) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    ASSERT_TRUE(host->LoadScene("World"));
    host.Run(2);
    for (const std::string& line : host.TakeLog()) EXPECT_TRUE(test::IsQuietStartLine(line)) << line;
    // The world is generated, so one house of these four names is enough.
    EXPECT_TRUE(host->Find("Cottage") || host->Find("Cabin") || host->Find("Farmhouse") || host->Find("Lodge"));
    EXPECT_TRUE(host->Find("Oak"));
}

// A tool's data keeps the asset's order: animation, use action, delay.
TEST(ItemContent, EquippedComponentFieldsStandInTheAssetsOrder) {
    // The accessors return references, so the addresses taken here show where the members lie.
    const Sim::EquippedComponent tool;
    const auto* animation = reinterpret_cast<const char*>(&tool.ItemAnimation());
    const auto* action = reinterpret_cast<const char*>(&tool.UseAction());
    const auto* delay = reinterpret_cast<const char*>(&tool.UseDelay());
    EXPECT_LT(animation, action);
    EXPECT_LT(action, delay);
}

// The character model marks a hand on each side and its aim point, ahead of the body.
TEST(ItemContent, ThePlayerModelHasAHandOnEachSideAndAnAimPoint) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    std::string error;
    const engine::TemplateRef player = host->GetTemplates().Get("player/Player", error);
    ASSERT_TRUE(player) << error;
    host->Instantiate(player, {0, 0, 0});
    engine::GameObject* model = host->Find("PlayerModel");
    ASSERT_TRUE(model);
    std::vector<Sim::Hand*> hands;
    model->GetComponentsInChildren(hands);
    // The hands are indexed below, so a wrong count has to end the test.
    ASSERT_EQ(hands.size(), 2u);
    for (Sim::Hand* hand : hands) {
        const float side = hand->Object().LocalPosition().x;
        // The side is read from the sign of x under the model: negative is left, and 0 counts as
        // right.
        EXPECT_EQ(hand->GetHandSide(), side < 0 ? Sim::Hand::HandSide::Left : Sim::Hand::HandSide::Right) << side;
        EXPECT_EQ(hand->Object().Parent(), model);
    }
    // Two hands on the same side would each pass the check in the loop.
    EXPECT_NE(hands[0]->GetHandSide(), hands[1]->GetHandSide());
    std::vector<Sim::AimPoint*> aims;
    model->GetComponentsInChildren(aims);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_GT(aims[0]->Object().LocalPosition().z, 0) << "ahead of the character";
}

}  // namespace
