/*
 * Lists the items that have a recipe, shows what the chosen one needs and crafts it. Load clears
 * the screen and makes the entries; an entry's press comes back as OnItemPress, which rebuilds the
 * ingredient lines and settles _canCraft. OnCraft relies on that flag and _currentItem but plans
 * the cost afresh against the bag. After a craft or a shortage it runs OnItemPress again, so the
 * counts and the button follow what is left.
 */
#include "game/ui/CraftUIController.h"

#include <memory>

#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiText.h"
#include "game/audio/Sounds.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "game/items/Bag.h"
#include "game/ui/CraftCost.h"
#include "game/ui/CraftItemController.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/HoverTip.h"
#include "game/ui/ItemNameMatch.h"
#include "game/ui/MessageFeed.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemDatabase.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

namespace {
// Load makes entries only for definitions that pass this test, so an item chosen from the list has
// the recipe that OnCraft relies on.
bool HasRecipe(const SimItemDefinition& definition) {
    return definition.CraftComponent() && !definition.CraftComponent()->craftItems.empty();
}
}  // namespace

void CraftUIController::Declare(engine::Declaration<CraftUIController>& d) {
    d.Field("itemDefinitionDatabase", &CraftUIController::itemDefinitionDatabase)
        .Field("inventoryPlayer", &CraftUIController::inventoryPlayer)
        .Field("itemTemplate", &CraftUIController::itemTemplate)
        .Field("neededTemplate", &CraftUIController::neededTemplate)
        .Field("craftButton", &CraftUIController::craftButton)
        .Field("itemList", &CraftUIController::itemList)
        .Field("needList", &CraftUIController::needList)
        .Field("currentTitle", &CraftUIController::currentTitle)
        .Field("tooltip", &CraftUIController::tooltip)
        .State("_currentItem",
               [](const CraftUIController& c) {
                   return c._currentItem ? engine::Json(c._currentItem->Name()) : engine::Json(nullptr);
               })
        .State("_canCraft", &CraftUIController::_canCraft)
        .Operation("Load", &CraftUIController::Load)
        .Operation("OnCraft", &CraftUIController::OnCraft);
}

void CraftUIController::DestroyChildren(engine::GameObject& list) {
    // Goes from the last child to the first, so a removal cannot shift the children still to be
    // visited.
    for (std::size_t i = list.ChildCount(); i-- > 0;) list.GetHost().Destroy(list.Child(i));
}

void CraftUIController::Load() {
    // Nothing is selected on a fresh list, so the button stays hidden until OnItemPress shows it.
    engine::Require(craftButton, "craftButton").SetActive(false);
    engine::GameObject& items = engine::Require(itemList, "itemList");
    DestroyChildren(items);
    DestroyChildren(engine::Require(needList, "needList"));
    engine::Require(currentTitle, "currentTitle").SetText("");
    const platform::ItemDatabase& database = engine::Require(itemDefinitionDatabase, "itemDefinitionDatabase");
    for (const platform::ItemDefinition* definition : database.Definitions()) {
        // The database may also hold definitions of other types; the cast gives null for them and
        // they get no entry.
        const auto* sim = dynamic_cast<const SimItemDefinition*>(definition);
        if (!sim || !HasRecipe(*sim)) continue;
        engine::GameObject* entry = GetHost().Instantiate(itemTemplate, {0, 0, 0}, {1, 0, 0, 0}, &items);
        PrepaireUIItem(*entry, *sim);
    }
}

void CraftUIController::PrepaireUIItem(engine::GameObject& uiItem, const SimItemDefinition& simItemDefinition) {
    auto* entry = uiItem.GetComponent<CraftItemController>();
    if (!entry) return;
    entry->SetCraftUIController(*this);
    // The entry keeps the address, not a copy, so the definition must outlive it.
    entry->SetSimItemDefinition(&simItemDefinition);
    entry->UpdateInfo();
    // The tip is optional: without a tooltip the entry works the same and only lacks its recipe
    // text.
    if (tooltip) HoverTip::Give(uiItem, tooltip, DescribeRecipe(simItemDefinition));
}

std::string CraftUIController::DescribeRecipe(const SimItemDefinition& item) {
    std::string takes;
    if (const CraftComponent* recipe = item.CraftComponent())
        for (std::size_t i = 0; i < recipe->craftItems.size(); ++i) {
            const SimItemDefinition* ingredient = recipe->craftItems[i];
            if (!ingredient) continue;
            const int count = i < recipe->itemsCount.size() ? recipe->itemsCount[i] : 1;
            // The separator is added only once there is text before it, so counts 2 and 3 give "2
            // Wood, 3 Stone". A null ingredient is skipped and leaves no stray comma.
            takes += (takes.empty() ? "" : ", ") + std::to_string(count) + " " + ingredient->DisplayName();
        }
    return item.DisplayName() + (takes.empty() ? "" : ": takes " + takes);
}

void CraftUIController::OnItemPress(const SimItemDefinition* simItemDefinition) {
    if (!simItemDefinition) return;
    // The button goes off first and comes back only at the end, once all the ingredients have been
    // checked.
    engine::Require(craftButton, "craftButton").SetActive(false);
    DestroyChildren(engine::Require(needList, "needList"));
    engine::Require(currentTitle, "currentTitle").SetText(simItemDefinition->DisplayName());
    // Starts true, and the checks below can only clear it, so one failing ingredient decides the
    // result whatever its position.
    _canCraft = true;
    const CraftComponent* recipe = simItemDefinition->CraftComponent();
    const std::size_t ingredients = recipe ? recipe->craftItems.size() : 0;
    for (std::size_t i = 0; i < ingredients; ++i) ShowIngredient(*simItemDefinition, i);
    // Data that breaks the recipe's shape: say so once per selection, and offer no craft.
    if (recipe && recipe->itemsCount.size() < ingredients) {
        // ShowIngredient leaves the flag alone for an entry without a count, so it is cleared
        // here. With 3 ingredients and 2 counts, the third line reads "held / ?" and the button
        // stays hidden.
        _canCraft = false;
        GetLog().Line(GetHost().Describe(*this) + ": the recipe of \"" + simItemDefinition->Name() + "\" has " +
                      std::to_string(recipe->itemsCount.size()) + " counts for " + std::to_string(ingredients) +
                      " ingredients; it cannot be crafted");
    }
    _currentItem = simItemDefinition;
    if (_canCraft) engine::Require(craftButton, "craftButton").SetActive(true);
}

// Expects an item with a recipe and an index inside craftItems; the loop in OnItemPress guarantees
// both.
void CraftUIController::ShowIngredient(const SimItemDefinition& item, std::size_t index) {
    const CraftComponent& recipe = *item.CraftComponent();
    engine::GameObject* line =
        GetHost().Instantiate(neededTemplate, {0, 0, 0}, {1, 0, 0, 0}, &engine::Require(needList, "needList"));
    auto* needed = line->GetComponent<CraftItemNeededController>();
    if (!needed) return;
    const SimItemDefinition* ingredient = recipe.craftItems[index];
    if (!ingredient) {
        // An empty ingredient entry blocks the craft, and its line stays as the template made it.
        _canCraft = false;
        return;
    }
    const int have = FindCount(*ingredient);
    if (index >= recipe.itemsCount.size()) {
        needed->LoadWithoutCount(*ingredient, have);
        return;
    }
    const int need = recipe.itemsCount[index];
    // Holding 2 where 3 are needed clears the flag; holding exactly 3 keeps it.
    if (have < need) _canCraft = false;
    needed->LoadFromSimItem(*ingredient, have, need);
}

int CraftUIController::FindCount(const SimItemDefinition& definition) const {
    const std::string& name = definition.DisplayName();
    int total = 0;
    for (const auto& ref : engine::Require(inventoryPlayer, "inventoryPlayer").itemCollections) {
        const platform::ItemCollection* collection = ref.Get();
        if (!collection) continue;
        // Matches by name with the same test CraftCost::Plan uses, not by definition address.
        const int slot = collection->FindFirst([&](const platform::ItemInstance* item) { return ItemNameContains(item, name); });
        if (slot >= 0 && slot < collection->SlotCount()) total += collection->AmountAt(slot);
    }
    return total;
}

// Takes the ingredients, then adds the product; a product with no room is refused before
// anything is taken. The screen is counted anew afterwards, so the button follows the bag.
void CraftUIController::OnCraft() {
    // The operation can be called while the button is hidden, so the flag is tested here as well.
    if (!_canCraft || !_currentItem) return;
    const platform::PlayerInventory& inventory = engine::Require(inventoryPlayer, "inventoryPlayer");
    // The product goes into the first collection only, though ingredients may come from the others
    // too.
    platform::ItemCollection* first = inventory.ItemCollectionAt(0);
    if (!first) throw engine::MissingReference("inventoryPlayer.itemCollections[0]");
    const std::string& name = _currentItem->DisplayName();
    // Each line on the screen is counted alone, so two ingredients matching one stack of 5 and
    // needing 3 each both look covered. The plan gives 3 to the first and finds only 2 for the
    // second, so it comes back empty.
    const std::optional<CraftCost> cost = CraftCost::Plan(inventory, *_currentItem->CraftComponent());
    if (!cost) {
        ShowMessage(GetHost(), "Not enough to make " + name);
    } else if (!first->CanAdd(*_currentItem, 1) && !cost->EmptiesSlotOf(*first)) {
        // Reached only when the product does not fit now and the craft frees no slot either. A
        // full bag is no obstacle if the craft uses up a whole stack in the first collection.
        ShowMessage(GetHost(), "No room in the bag for " + name);
        // Nothing was taken, so the lines and the button still hold and need no recount.
        return;
    } else {
        // Taking comes before adding because the product may need the slot that the ingredients
        // free.
        cost->Take();
        first->Add(Bag::NewInstance(GetHost(), *_currentItem), 1);
        ShowMessage(GetHost(), "Made " + name);
        PlaySound(GetHost(), "craft");
    }
    // Selecting the same item again recounts the bag, so the button disappears once the remaining
    // ingredients no longer cover another craft. A failed plan comes here too, which refreshes
    // counts that had gone stale.
    OnItemPress(_currentItem);
}

}  // namespace Sim
