/*
 * Checks how an ItemCollection fills, empties and refuses items, and how ItemFactory picks the
 * instance type for a definition. The collection tests build a Fixture, whose host holds the scene
 * object carrying the three-slot bag, and then call the bag directly without running a frame.
 * Their arithmetic rests on the stack limits set there: five for stone, one for wood. Refusals are
 * followed by reads of the slots, to show that nothing was changed halfway.
 */
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace {

using platform::ItemCollection;
using platform::ItemDefinition;
using platform::ItemInstance;
using platform::SetResult;

class Gem : public ItemDefinition {};
class GemInstance : public ItemInstance {
public:
    GemInstance(platform::Guid id, const Gem* gem) : ItemInstance(id, gem) {}
};

struct Fixture {
    test::TestHost host;
    ItemDefinition stone, wood;
    ItemCollection* bag;
    Fixture() {
        stone.SetIdentity({0, 1}, "Stone", "Stone", "", 5);
        wood.SetIdentity({0, 2}, "Wood", "Wood", "", 1);
        host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
        host->LoadScene("Empty");
        bag = &host->CreateObject("Bag").AddComponent<ItemCollection>(3);
    }
    // The id is the same for stone and wood, so a bag that tells them apart must go by the
    // definition, whose address the instance holds.
    std::shared_ptr<ItemInstance> Item(const ItemDefinition& d) { return std::make_shared<ItemInstance>(platform::Guid{9, 9}, &d); }
};

TEST(ItemCollection, AddStacksToTheLimitAndOnlyWhereThereIsRoom) {
    Fixture f;
    ItemCollection& bag = *f.bag;
    EXPECT_TRUE(bag.Add(f.Item(f.stone), 3));
    EXPECT_TRUE(bag.Add(f.Item(f.stone), 4));  // tops up slot 0, the rest goes to slot 1
    EXPECT_EQ(bag.AmountAt(0), 5);
    EXPECT_EQ(bag.AmountAt(1), 2);
    EXPECT_TRUE(bag.Add(f.Item(f.wood), 1));
    EXPECT_EQ(bag.ItemAt(2)->Definition(), &f.wood);
    const auto before = bag.Revision();
    // Slot 0 is full at 5, slot 1 holds 2 and wood occupies slot 2, so only 5 - 2 = 3 more stones
    // fit. The unchanged revision shows that a refusal does not count as a change.
    EXPECT_FALSE(bag.Add(f.Item(f.stone), 4)) << "room for 3 only: nothing is added";
    EXPECT_EQ(bag.AmountAt(1), 2);
    EXPECT_EQ(bag.Revision(), before);
    EXPECT_FALSE(bag.Add(f.Item(f.wood), 1)) << "wood stacks one to a slot";
    EXPECT_FALSE(bag.Add(f.Item(f.stone), 0));
    EXPECT_FALSE(bag.Add(nullptr, 1));
    EXPECT_TRUE(bag.Add(f.Item(f.stone), 3));
    EXPECT_EQ(bag.AmountAt(1), 5);
}

TEST(ItemCollection, RemoveTakesUnitsOfTheDefinitionAcrossStacks) {
    Fixture f;
    ItemCollection& bag = *f.bag;
    // Seven stones lie as 5 and 2 in slots 0 and 1. Removing 6 later takes 5 from slot 0 and 1
    // from slot 1, which leaves 1.
    bag.Add(f.Item(f.stone), 7);
    bag.Add(f.Item(f.wood), 1);
    auto other = f.Item(f.stone);  // another instance of the same definition
    EXPECT_TRUE(bag.CanRemove(*other, 7));
    EXPECT_FALSE(bag.CanRemove(*other, 8));
    EXPECT_FALSE(bag.CanRemove(*other, 0));
    EXPECT_FALSE(bag.Remove(*other, 8));
    EXPECT_EQ(bag.CountOf(f.stone), 7);
    EXPECT_TRUE(bag.Remove(*other, 6));
    EXPECT_TRUE(bag.GetSlot(0).IsEmpty()) << "an emptied stack leaves its slot empty";
    EXPECT_EQ(bag.AmountAt(1), 1);
    EXPECT_EQ(bag.CountOf(f.wood), 1);
}

TEST(ItemCollection, SetReportsRefusalsAndFindFirstOffersEmptySlotsAsNone) {
    Fixture f;
    ItemCollection& bag = *f.bag;
    struct Case {
        int index;
        bool item;
        int amount;
        SetResult result;
    };
    const Case cases[] = {
        {-1, true, 1, SetResult::IndexOutOfRange}, {3, true, 1, SetResult::IndexOutOfRange},
        {0, true, 6, SetResult::AboveStackLimit},  {0, true, 0, SetResult::BadAmount},
        {0, false, 2, SetResult::BadAmount},       {2, true, 5, SetResult::Done},
    };
    // The cases share one bag and the only accepted placement comes last, at slot 2, so slot 0
    // must still be empty afterwards.
    for (const Case& c : cases)
        EXPECT_EQ(bag.Set(c.index, c.item ? f.Item(f.stone) : nullptr, c.amount), c.result) << c.index << " " << c.amount;
    EXPECT_TRUE(bag.GetSlot(0).IsEmpty()) << "refused placements leave the slot as it was";
    EXPECT_EQ(bag.AmountAt(2), 5);
    std::vector<const ItemInstance*> seen;
    // The comma expression records each argument before answering, which shows that the search
    // passes null for empty slots 0 and 1 and stops at slot 2.
    EXPECT_EQ(bag.FindFirst([&](const ItemInstance* i) { return seen.push_back(i), i != nullptr; }), 2);
    EXPECT_EQ(seen, (std::vector<const ItemInstance*>{nullptr, nullptr, bag.ItemAt(2)}));
    EXPECT_EQ(bag.FindFirst([](const ItemInstance*) { return false; }), -1);
    EXPECT_EQ(bag.Set(2, nullptr, 0), SetResult::Done);
    EXPECT_TRUE(bag.GetSlot(2).IsEmpty());
    EXPECT_EQ(bag.GetSlot(99).amount, 0);
}

TEST(ItemFactory, MakesTheBoundInstanceTypeAndPlainOnesOtherwise) {
    platform::ItemFactory factory;
    // Neither definition is given a name or GUID, so the choice of instance type can only follow
    // the C++ type bound below.
    Gem gem;
    ItemDefinition plain;
    factory.Bind<Gem, GemInstance>();
    const auto made = factory.Create(gem, {1, 2});
    EXPECT_TRUE(dynamic_cast<GemInstance*>(made.get()));
    EXPECT_EQ(made->ID(), (platform::Guid{1, 2}));
    EXPECT_EQ(made->Definition(), &gem);
    EXPECT_FALSE(dynamic_cast<GemInstance*>(factory.Create(plain, {}).get()));
}

}  // namespace
