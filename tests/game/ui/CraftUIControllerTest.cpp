/*
 * Drives the crafting screen through its buttons as a player would and reads back what it shows.
 * Loading the screen fills a list with craftable items; pressing an entry sets the title, writes
 * one line for each ingredient with the held and needed amounts, and shows the craft button only
 * if all of them suffice. Crafting then changes the bag and pocket and counts the lines again.
 * Stacks are put in place before an entry is pressed, because that is when the lines are counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/CraftItemController.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/CraftUIController.h"
#include "game/ui/ScreensFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The title starts as "stale" so that a test expecting an empty title proves that loading cleared
// it. The craft button starts inactive and calls OnCraft through its onPress list, the same path
// that Craft() uses.
constexpr const char* kCrafting = R"(
  {"id": "crafting", "name": "Crafting", "components": [{"type": "CraftUIController", "fields": {
     "itemDefinitionDatabase": "Test", "inventoryPlayer": "inventory", "itemTemplate": "CraftEntry",
     "neededTemplate": "CraftLine", "craftButton": "craftButton", "itemList": "items", "needList": "needs",
     "currentTitle": "title"}}],
   "children": [
     {"id": "items", "name": "Items"},
     {"id": "needs", "name": "Needs"},
     {"id": "title", "name": "Title", "components": [{"type": "UiText", "fields": {"text": "stale"}}]},
     {"id": "craftButton", "name": "CraftButton", "active": false, "components": [{"type": "UiButton", "fields": {
        "onPress": [{"object": "crafting", "component": "CraftUIController", "operation": "OnCraft"}]}}]}]})";

// Scene with the crafting screen and the two templates it fills its lists from. The text in more
// is appended inside the object list, so it has to begin with a comma.
struct CraftFixture : test::ScreensFixture {
    explicit CraftFixture(const std::string& more = "") {
        host->GetSettings().SetInt("gdpr_accept", 1);
        // The ids are resolved within each copy of the template, so an entry's button calls the
        // controller on that same entry.
        host.WriteAsset("templates/CraftEntry.json", R"({"id": "e", "name": "Entry", "components": [
            {"type": "UiImage"}, {"type": "CraftItemController", "fields": {"icon": "e"}},
            {"type": "UiButton", "fields": {"onPress": [{"object": "e", "component": "CraftItemController", "operation": "OnPressButton"}]}}]})");
        host.WriteAsset("templates/CraftLine.json", R"({"id": "l", "name": "Line",
            "components": [{"type": "CraftItemNeededController", "fields": {"title": "t", "count": "c", "icon": "i"}}],
            "children": [{"id": "t", "name": "Name", "components": [{"type": "UiText"}]},
                         {"id": "c", "name": "Count", "components": [{"type": "UiText"}]},
                         {"id": "i", "name": "Icon", "components": [{"type": "UiImage"}]}]})");
        LoadScene(std::string(kCrafting) + more);
        host.Run(1);
        // A line logged while loading fails the test, which brings wiring mistakes to light here.
        // It also leaves the log empty for tests that compare it whole.
        for (const std::string& line : host.TakeLog()) ADD_FAILURE() << line;
    }
    Sim::CraftUIController& Screen() { return *host->FindComponent<Sim::CraftUIController>(); }
    // Presses the list entry that stands for the named item.
    void PressEntry(const std::string& name) {
        // Definitions are compared by address, so the entry must point at the database's own
        // object and not at a copy.
        for (engine::GameObject* entry : LiveChildren(Named("Items")))
            if (entry->GetComponent<Sim::CraftItemController>()->Definition() == &Def(name)) {
                entry->GetComponent<engine::UiButton>()->Press();
                return;
            }
        ADD_FAILURE() << "no entry " << name;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (engine::GameObject* line : LiveChildren(Named("Needs"))) {
            const auto* c = line->GetComponent<Sim::CraftItemNeededController>();
            // Gives the name and the amounts as one text, such as "Wood 3 / 5".
            out.push_back(c->title->text + " " + c->count->text);
        }
        return out;
    }
    std::string Title() { return Named("Title").GetComponent<engine::UiText>()->text; }
    bool ButtonShown() { return Named("CraftButton").ActiveSelf(); }
    void Craft() { Named("CraftButton").GetComponent<engine::UiButton>()->Press(); }
};

TEST(CraftUIController, ListsItemsWithIngredientsInDatabaseOrder) {
    CraftFixture f;
    f.Screen().Load();
    std::vector<std::string> listed;
    for (engine::GameObject* entry : f.LiveChildren(f.Named("Items"))) {
        const auto* c = entry->GetComponent<Sim::CraftItemController>();
        listed.push_back(c->Definition()->Name() + ":" + c->icon->picture);
    }
    // Nothing follows the colon because these items' icons have no picture.
    EXPECT_THAT(listed, ElementsAre("Hut:", "Plank:")) << "Stone's recipe has no ingredients";
    EXPECT_EQ(f.Title(), "");
    EXPECT_FALSE(f.ButtonShown());
}

// Held counts take the first matching slot of each collection, matched by name.
TEST(CraftUIController, IngredientLineShowsHeldAndNeeded) {
    struct Stack {
        bool pocket;
        int slot;
        const char* item;
        int amount;
    };
    struct Case {
        std::vector<Stack> held;
        const char* line;
        bool craftable;
    };
    // Two stacks of 3 in the bag count as 3, since only the first match in a collection is taken,
    // but 3 in the bag and 3 in the pocket make 6. In the fifth case the Woodpile's 5 counts as
    // Wood and, lying in the earlier slot, hides the single Wood behind it.
    const Case cases[] = {
        {{{false, 0, "Wood", 3}}, "Wood 3 / 5", false},
        {{{false, 0, "Wood", 5}}, "Wood 5 / 5", true},
        {{{false, 0, "Wood", 3}, {false, 1, "Wood", 3}}, "Wood 3 / 5", false},
        {{{false, 2, "Wood", 3}, {true, 1, "Wood", 3}}, "Wood 6 / 5", true},
        {{{false, 0, "Woodpile", 5}, {false, 1, "Wood", 1}}, "Wood 5 / 5", true},
        {{{false, 0, "Stone", 9}}, "Wood 0 / 5", false},
    };
    for (const Case& c : cases) {
        CraftFixture f;
        for (const Stack& s : c.held) f.Put(s.pocket ? f.Pocket() : f.Bag(), s.slot, s.item, s.amount);
        f.Screen().Load();
        f.PressEntry("Plank");
        EXPECT_THAT(f.Lines(), ElementsAre(c.line)) << c.line;
        EXPECT_EQ(f.ButtonShown(), c.craftable) << c.line;
        EXPECT_EQ(f.Title(), "Plank");
    }
}

// A craft takes its ingredients from the first stacks that hold them (collection by
// collection, slot by slot) and puts the product in the first collection; without room for
// the product it takes nothing. The screen is counted anew afterwards.
TEST(CraftUIController, CraftingTakesTheIngredientsOrRefusesWithoutRoom) {
    struct Stack {
        bool pocket;
        int slot;
        const char* item;
        int amount;
    };
    struct Case {
        const char* what;
        std::vector<Stack> held;
        std::vector<std::string> bag, pocket;  // slot texts afterwards
        const char* lineAfter;
    };
    // In the first case the plank costs 5 wood: 3 from bag slot 0 and 2 from bag slot 2, which
    // keeps 2. The plank goes into the freed slot 0, the pocket is not touched, and the new count
    // is 2 + 2 = 4. In the second, 5 of 10 wood would remain, so no bag slot frees; the two empty
    // pocket slots do not help, as the product goes only into the bag. In the third, the wood is
    // used up and its slot takes the plank.
    const Case cases[] = {
        {"first stacks first", {{false, 0, "Wood", 3}, {false, 2, "Wood", 4}, {true, 0, "Wood", 2}},
         {"1 Plank", "", "2 Wood", ""}, {"2 Wood", ""}, "Wood 4 / 5"},
        {"the product's stack is full and no slot frees",
         {{false, 0, "Wood", 10}, {false, 1, "Stone", 10}, {false, 2, "Stone", 10}, {false, 3, "Plank", 10}},
         {"10 Wood", "10 Stone", "10 Stone", "10 Plank"}, {"", ""}, "Wood 10 / 5"},
        {"the ingredients free the slot the product takes",
         {{false, 0, "Wood", 5}, {false, 1, "Stone", 10}, {false, 2, "Stone", 10}, {false, 3, "Stone", 10}},
         {"1 Plank", "10 Stone", "10 Stone", "10 Stone"}, {"", ""}, "Wood 0 / 5"},
    };
    for (const Case& c : cases) {
        CraftFixture f;
        for (const Stack& s : c.held) f.Put(s.pocket ? f.Pocket() : f.Bag(), s.slot, s.item, s.amount);
        f.Screen().Load();
        f.PressEntry("Plank");
        // The button must be there even in the case without room, so that the refusal comes from
        // the missing room and not from missing ingredients.
        ASSERT_TRUE(f.ButtonShown()) << c.what;
        f.Craft();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.SlotText(f.Bag(), i), c.bag[std::size_t(i)]) << c.what << ", bag slot " << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(f.SlotText(f.Pocket(), i), c.pocket[std::size_t(i)]) << c.what;
        // No frame has run since the press, so the recount must happen within the craft itself.
        EXPECT_THAT(f.Lines(), ElementsAre(c.lineAfter)) << c.what;
    }
}

TEST(CraftUIController, NewSelectionReplacesLinesAndReopeningClearsThem) {
    CraftFixture f;
    f.Put(f.Bag(), 0, "Stone", 2);
    f.Screen().Load();
    f.PressEntry("Hut");
    EXPECT_THAT(f.Lines(), ElementsAre("Stone 2 / 2", "Plank 0 / 0"));
    EXPECT_TRUE(f.ButtonShown()) << "held = needed passes, and a count of 0 always passes";
    f.host.Run(1);

    f.PressEntry("Plank");
    // Read before another frame runs: the Hut's two lines must already be out of the live
    // children.
    EXPECT_THAT(f.Lines(), ElementsAre("Wood 0 / 5"));
    EXPECT_EQ(f.Title(), "Plank");
    EXPECT_FALSE(f.ButtonShown());
    f.host.Run(1);

    f.Screen().Load();
    f.host.Run(1);
    EXPECT_THAT(f.Lines(), IsEmpty());
    EXPECT_EQ(f.Title(), "");
    EXPECT_EQ(f.LiveChildren(f.Named("Items")).size(), 2u);
    // The full child count is checked besides the live one, so the entries of the first load must
    // really be gone after the frame and not merely skipped.
    EXPECT_EQ(f.Named("Items").ChildCount(), 2u);
}

// A recipe whose counts run out before its ingredients cannot be crafted: the lines still
// show what is held, one log line names the recipe, and crafting does nothing.
TEST(CraftUIController, RecipeWithoutACountForEveryIngredientIsNotCraftable) {
    CraftFixture f;
    f.Put(f.Bag(), 0, "Wood", 5);
    f.Put(f.Bag(), 1, "Stone", 5);
    Sim::CraftComponent recipe;
    // Two ingredients but one count, so the second ingredient has no needed amount and its line
    // shows "?".
    recipe.craftItems = {&f.Def("Wood"), &f.Def("Stone")};
    recipe.itemsCount = {1};
    Sim::SimItemDefinition broken;
    broken.SetIdentity({5, 5}, "Broken", "Broken", "", 1);
    broken.craftComponent = &recipe;
    f.host.TakeLog();

    // Called directly, because this definition is not in the database and so has no entry to
    // press.
    f.Screen().OnItemPress(&broken);
    EXPECT_THAT(f.Lines(), ElementsAre("Wood 5 / 1", "Stone 5 / ?"));
    // The wood alone would pass with 5 held for 1 needed; the missing count is what keeps the
    // button hidden.
    EXPECT_FALSE(f.ButtonShown());
    EXPECT_THAT(f.host.TakeLog(), ElementsAre(HasSubstr("the recipe of \"Broken\" has 1 counts for 2 ingredients")));
    // Goes past the hidden button, so OnCraft has to refuse by itself. Slots 0 and 1 hold the
    // ingredients, which leaves slot 2 as the first place where a product could appear.
    f.Screen().OnCraft();
    EXPECT_EQ(f.SlotText(f.Bag(), 2), "");
}

TEST(MainMenu, CraftingKeyRebuildsTheListOnEveryPress) {
    CraftFixture f(R"(, {"name": "Menu", "components": [{"type": "MainMenu", "fields": {
        "panelCrafting": "crafting"}}]})");
    f.Named("Crafting").SetActive(false);
    for (int press = 0; press < 2; ++press) {
        f.host->GetInput().PressKey(engine::Key::C);
        // One frame with the key down and one with it up make two separate presses out of the
        // loop, not one long hold.
        f.host.Run(1);
        f.host->GetInput().ReleaseKey(engine::Key::C);
        f.host.Run(1);
    }
    ASSERT_TRUE(f.host->Find("Crafting"));
    // Still two entries after two presses, so a rebuild replaces the list instead of adding to it.
    EXPECT_EQ(f.Named("Items").ChildCount(), 2u);
    EXPECT_EQ(f.Title(), "");
    EXPECT_FALSE(f.ButtonShown());
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
}

}  // namespace
