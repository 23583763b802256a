/*
 * Works out which slots a recipe's ingredients come from and takes them in a separate step. Plan
 * only reads the inventory and records parts, EmptiesSlotOf foretells the result, and Take carries
 * it out. Parts are collection pointers and slot numbers, so a plan must be used before the
 * inventory changes.
 */
#include "game/ui/CraftCost.h"

#include <algorithm>

#include "game/items/CraftComponent.h"
#include "game/items/SimItemDefinition.h"
#include "game/ui/ItemNameMatch.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

// Sums over the parts because several ingredients may draw on the same slot.
int CraftCost::Planned(const platform::ItemCollection* collection, int slot) const {
    int units = 0;
    for (const Part& p : _parts)
        if (p.collection == collection && p.slot == slot) units += p.units;
    return units;
}

std::optional<CraftCost> CraftCost::Plan(const platform::PlayerInventory& inventory, const CraftComponent& recipe) {
    CraftCost cost;
    for (std::size_t i = 0; i < recipe.craftItems.size(); ++i) {
        const SimItemDefinition* ingredient = recipe.craftItems[i];
        int missing = i < recipe.itemsCount.size() ? recipe.itemsCount[i] : 0;
        if (!ingredient || missing <= 0) continue;
        for (const auto& ref : inventory.itemCollections) {
            platform::ItemCollection* collection = ref.Get();
            for (int s = 0; collection && missing > 0 && s < collection->SlotCount(); ++s) {
                if (!ItemNameContains(collection->ItemAt(s), ingredient->DisplayName())) continue;
                // Two ingredients may match one stack: what the first takes is not there for the second.
                const int units = std::min(missing, collection->AmountAt(s) - cost.Planned(collection, s));
                // If the first ingredient planned 3 from a stack of 5, a second needing 4 gets
                // min(4, 2) = 2 here and looks for 2 more in later slots.
                if (units <= 0) continue;
                cost._parts.push_back({collection, s, units});
                missing -= units;
            }
        }
        if (missing > 0) return std::nullopt;
    }
    return cost;
}

bool CraftCost::EmptiesSlotOf(const platform::ItemCollection& collection) const {
    for (const Part& p : _parts)
        if (p.collection == &collection && Planned(p.collection, p.slot) == collection.AmountAt(p.slot)) return true;
    return false;
}

void CraftCost::Take() const {
    for (const Part& p : _parts) {
        const platform::ItemSlot& slot = p.collection->GetSlot(p.slot);
        // The amount is read anew for each part, so two parts on one slot add up: 5 - 3 leaves 2,
        // then 2 - 2 clears it.
        const int left = slot.amount - p.units;
        p.collection->Set(p.slot, left > 0 ? slot.item : nullptr, std::max(left, 0));
    }
}

}  // namespace Sim
