/*
 * Tests the panel that offers actions for a pressed inventory item. A press on a slot widget runs
 * the slot's InventoryItemController, which opens the panel through its static instance pointer;
 * the panel then builds a title and buttons from a template, and a button acts on the inventory or
 * the player and closes the panel. Rows that are replaced or closed stay children until the next
 * frame, so tests compare the live rows at once and the raw child count after running a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemInstance.h"
#include "game/player/PlayerController.h"
#include "game/ui/PanelItemActionsController.h"
#include "game/ui/ScreensFixture.h"
#include "platform/inventory/ItemSlotWidget.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Sim::PanelItemActionsController;

// The actions panel (hidden), two slot widgets on the bag's first two slots, and a player.
struct PanelFixture : test::ScreensFixture {
    PanelFixture() {
        // Written before the scene loads, since the panel names this template. Title and buttons
        // are both made from it, which is why each row has a text and a button.
        host.WriteAsset("templates/ActionButton.json",
                        R"({"name": "ActionButton", "components": [{"type": "UiText"}, {"type": "UiButton"}]})");
        // The panel's "inventory" reference points to an object that the base fixture puts in
        // front of these. The panel starts with its image disabled, and that flag is what Shown()
        // reads.
        LoadScene(R"(
          {"id": "panel", "name": "Panel", "components": [{"type": "UiImage", "fields": {"enabled": false}},
            {"type": "PanelItemActionsController", "fields": {"buttonTemplate": "ActionButton",
               "playerController": "player", "inventoryPlayer": "inventory"}}]},
          {"id": "player", "name": "Player", "components": [{"type": "PlayerController"}]},
          {"id": "slot0", "name": "Slot0", "components": [{"type": "InventoryItemController"},
            {"type": "ItemSlotWidget", "fields": {"collection": "bag", "slotIndex": 0,
               "onPressed": [{"object": "slot0", "component": "InventoryItemController", "operation": "OnPressed"}]}}]},
          {"id": "slot1", "name": "Slot1", "components": [{"type": "InventoryItemController"},
            {"type": "ItemSlotWidget", "fields": {"collection": "bag", "slotIndex": 1,
               "onPressed": [{"object": "slot1", "component": "InventoryItemController", "operation": "OnPressed"}]}}]})");
        host.Run(1);
        // Empties the log so that later checks see only what a test itself causes.
        host.TakeLog();  // the player has no body or model here
    }
    // Valid only while the panel exists; the instance is null once the panel has been destroyed.
    PanelItemActionsController& Panel() { return *PanelItemActionsController::instance; }
    void PressSlot(int slot) { Named("Slot" + std::to_string(slot)).GetComponent<platform::ItemSlotWidget>()->Press(); }
    bool Shown() { return Named("Panel").GetComponent<engine::UiImage>()->enabled; }
    // The panel's rows: its title (the item's name, not pressable) first, then the buttons.
    std::vector<std::string> Rows() {
        // Built from the live children, so right after a second opening the outgoing rows do not
        // appear beside the new ones.
        std::vector<std::string> titles;
        for (engine::GameObject* b : LiveChildren(Named("Panel")))
            titles.push_back((b->GetComponent<engine::UiButton>()->interactable ? "" : "title: ") +
                             b->GetComponent<engine::UiText>()->text);
        return titles;
    }
    void PressButton(const std::string& title) {
        // Returns straight after the press, because a press can close the panel and give up the
        // rows this loop walks over.
        for (engine::GameObject* b : LiveChildren(Named("Panel")))
            if (b->GetComponent<engine::UiText>()->text == title) return b->GetComponent<engine::UiButton>()->Press();
        ADD_FAILURE() << "no button " << title;
    }
    // Gives the pointer itself, so tests can compare it with the component that a definition
    // holds.
    const Sim::EquippedComponent* Tool() { return Named("Player").GetComponent<Sim::PlayerController>()->Equipped(); }
};

// Under the item's name, the buttons follow the definition's flags in a fixed order, and
// every opening replaces the rows of the one before.
TEST(PanelItemActionsController, OffersBuildEatEquipInThatOrderAndReplacesThem) {
    PanelFixture f;
    struct Case {
        const char* item;
        std::vector<std::string> rows;
    };
    // The rows mirror the flags in the fixture's database: Hut can be built, eaten and equipped,
    // Apple only eaten, Axe only equipped, and Rock has no flag, which leaves the title alone.
    const Case cases[] = {
        {"Hut", {"title: Hut", "Build", "Eat", "Equip"}},
        {"Apple", {"title: Apple", "Eat"}},
        {"Rock", {"title: Rock"}},
        {"Axe", {"title: Axe", "Equip"}},
    };
    for (const Case& c : cases) {
        f.Put(f.Bag(), 0, c.item, 1);
        f.PressSlot(0);
        EXPECT_EQ(f.Rows(), c.rows) << c.item;
        EXPECT_TRUE(f.Shown()) << c.item;
        f.host.Run(1);
        // After a frame the old rows must really be gone: going from Hut to Apple leaves 2
        // children, not 6.
        EXPECT_EQ(f.Named("Panel").ChildCount(), c.rows.size()) << c.item;
    }
}

TEST(PanelItemActionsController, EmptyOrForeignSlotsOpenNothing) {
    PanelFixture f;
    f.PressSlot(0);
    // The definition is a proper Apple; only the instance's class is not SimItemInstance, and that
    // is enough to keep the panel shut.
    auto foreign = std::make_shared<platform::ItemInstance>(platform::Guid{1, 1}, &f.Def("Apple"));
    f.Bag().Set(1, foreign, 1);
    f.PressSlot(1);
    EXPECT_FALSE(f.Shown());
    EXPECT_THAT(f.Rows(), IsEmpty());
    EXPECT_EQ(f.Panel().CurrentItem(), nullptr);
}

TEST(PanelItemActionsController, EatingTakesOneUnitAndClosesThePanel) {
    PanelFixture f;
    f.Put(f.Bag(), 0, "Apple", 3);
    f.PressSlot(0);
    f.PressButton("Eat");
    EXPECT_EQ(f.SlotText(f.Bag(), 0), "2 Apple");
    EXPECT_FALSE(f.Shown());
    f.host.Run(1);
    EXPECT_EQ(f.Named("Panel").ChildCount(), 0u);

    // Eating the last unit empties the slot instead of leaving an item with an amount of 0.
    f.Put(f.Bag(), 0, "Apple", 1);
    f.PressSlot(0);
    f.PressButton("Eat");
    EXPECT_EQ(f.SlotText(f.Bag(), 0), "");
    f.host.Run(1);

    // Nothing left to eat: nothing is removed, the panel still closes.
    f.Panel().Open(std::make_shared<Sim::SimItemInstance>(platform::Guid{2, 2}, &f.Def("Apple")));
    f.PressButton("Eat");
    EXPECT_FALSE(f.Shown());
}

// Names match by containment, but only the pressed item loses a unit, and every collection
// that holds it loses one.
TEST(PanelItemActionsController, EatingFindsItemsByNameAndTakesFromEveryCollection) {
    PanelFixture f;
    // "AppleSeed" contains "Apple", so it is the item a containment match could wrongly eat; it
    // must keep its 4 units. The Apples in Bag and Pocket are separate instances with different
    // ids, yet pressing the one in Bag takes a unit from both: 2 becomes 1, and 1 becomes an empty
    // slot.
    f.Put(f.Bag(), 0, "AppleSeed", 4);
    f.Put(f.Bag(), 1, "Apple", 2);
    f.Put(f.Pocket(), 0, "Apple", 1);
    f.Put(f.Pocket(), 1, "Wood", 1);
    f.PressSlot(1);
    f.PressButton("Eat");
    EXPECT_EQ(f.SlotText(f.Bag(), 0), "4 Apple seed");
    EXPECT_EQ(f.SlotText(f.Bag(), 1), "1 Apple");
    EXPECT_EQ(f.SlotText(f.Pocket(), 0), "");
    EXPECT_EQ(f.SlotText(f.Pocket(), 1), "1 Wood");
}

TEST(PanelItemActionsController, EquippingKeepsTheItemAndReplacesTheTool) {
    PanelFixture f;
    f.Put(f.Bag(), 0, "Axe", 1);
    f.Put(f.Bag(), 1, "Saw", 1);
    f.PressSlot(0);
    f.PressButton("Equip");
    // Compares addresses: the player holds the very component of the definition, not an equal one.
    EXPECT_EQ(f.Tool(), f.Def("Axe").EquippedComponent());
    EXPECT_EQ(f.SlotText(f.Bag(), 0), "1 Axe");
    f.host.Run(1);
    f.PressSlot(1);
    f.PressButton("Equip");
    EXPECT_EQ(f.Tool(), f.Def("Saw").EquippedComponent());
    EXPECT_FALSE(f.Shown());
}

TEST(PanelItemActionsController, BuildAndCloseOnlyCloseThePanel) {
    PanelFixture f;
    f.Put(f.Bag(), 0, "Hut", 1);
    f.PressSlot(0);
    // Pressing Build uses nothing up: the Hut is still in its slot, and the panel closes just as
    // it does through Close().
    f.PressButton("Build");
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.SlotText(f.Bag(), 0), "1 Hut");
    f.host.Run(1);
    f.PressSlot(0);
    f.Panel().Close();
    EXPECT_FALSE(f.Shown());
    f.host.Run(1);
    EXPECT_EQ(f.Named("Panel").ChildCount(), 0u);
    EXPECT_EQ(f.Panel().CurrentItem()->Definition(), &f.Def("Hut")) << "the item stays until the next opening";
}

TEST(PanelItemActionsController, PublishesItselfUntilItGoes) {
    PanelFixture f;
    EXPECT_EQ(PanelItemActionsController::instance, f.Named("Panel").GetComponent<PanelItemActionsController>());
    // The frame that follows carries out the destruction; only after it is the instance expected
    // to be null.
    f.host->Destroy(f.Named("Panel"));
    f.host.Run(1);
    EXPECT_EQ(PanelItemActionsController::instance, nullptr);
    f.Put(f.Bag(), 0, "Apple", 1);
    f.PressSlot(0);  // no panel: nothing happens
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
}

}  // namespace
