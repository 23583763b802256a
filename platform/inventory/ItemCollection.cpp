/*
 * Keeps items in a fixed row of slots, each holding an instance and an amount. Items stack by
 * definition, up to its stack limit, and the instance's own identity plays no part in counting,
 * adding or removing. Add and Remove check the whole amount first and then change the slots, so
 * they do all or nothing. Each successful change, Set included, raises the revision by one, while
 * a refused one leaves it alone.
 */
#include "platform/inventory/ItemCollection.h"

#include <algorithm>

#include "engine/scene/Host.h"
#include "platform/inventory/InventorySystem.h"

namespace platform {

void ItemCollection::Declare(engine::Declaration<ItemCollection>& d) {
    d.Field("slotCount", &ItemCollection::slotCount)
        .Field("startItems", &ItemCollection::startItems)
        .Field("startAmounts", &ItemCollection::startAmounts)
        .State("slots", [](const ItemCollection& c) { return c.DumpSlots(); });
}

// Sizes the slots before any start item is added, since Add can only use slots that exist. A
// negative count becomes 0 and one above the maximum becomes the maximum.
void ItemCollection::OnCreate() {
    if (slotCount < 0 || slotCount > kMaxSlots) {
        const int kept = slotCount < 0 ? 0 : kMaxSlots;
        GetLog().Line(GetHost().Describe(*this) + ": slotCount " + std::to_string(slotCount) + " is outside 0 to " +
                      std::to_string(kMaxSlots) + "; " + std::to_string(kept) + " slots");
        slotCount = kept;
    }
    _slots.assign(std::size_t(slotCount), {});
    for (std::size_t i = 0; i < startItems.size(); ++i) {
        const ItemDefinition* definition = startItems[i].Get();
        // The two lists pair up by index, and an item without an amount of its own counts as one.
        // An amount below 1 skips the item.
        const int amount = i < startAmounts.size() ? startAmounts[i] : 1;
        if (!definition || amount < 1) continue;
        if (!Add(NewInstance(*definition), amount))
            GetLog().Line(GetHost().Describe(*this) + ": no room for " + std::to_string(amount) + " \"" + definition->Name() + "\"");
    }
}

// An index out of range gives a shared empty slot, so callers always get a valid reference and
// need no check of their own.
const ItemSlot& ItemCollection::GetSlot(int index) const {
    static const ItemSlot empty;
    return index >= 0 && index < SlotCount() ? _slots[std::size_t(index)] : empty;
}

// The test gets null for an empty slot, so it can also look for the first free one. The result is
// -1 when no slot passes.
int ItemCollection::FindFirst(const std::function<bool(const ItemInstance*)>& test) const {
    for (int i = 0; i < SlotCount(); ++i)
        if (test(_slots[std::size_t(i)].item.get())) return i;
    return -1;
}

int ItemCollection::CountOf(const ItemDefinition& definition) const {
    int count = 0;
    // Definitions are compared by address, so two that share a name still count apart.
    for (const ItemSlot& s : _slots)
        if (s.item && s.item->Definition() == &definition) count += s.amount;
    return count;
}

bool ItemCollection::CanRemove(const ItemInstance& item, int amount) const {
    return amount >= 1 && item.Definition() && CountOf(*item.Definition()) >= amount;
}

bool ItemCollection::Remove(const ItemInstance& item, int amount) {
    // Checked up front so that a shortage takes nothing at all.
    if (!CanRemove(item, amount)) return false;
    for (ItemSlot& s : _slots) {
        if (amount == 0) break;
        if (!s.item || s.item->Definition() != item.Definition()) continue;
        const int taken = std::min(amount, s.amount);
        s.amount -= taken;
        amount -= taken;
        if (s.amount == 0) s.item.reset();
    }
    ++_revision;
    return true;
}

// Adds up the space in empty slots and in stacks of the same definition. With a limit of 10, a
// stack of 7 and one empty slot give 3 + 10 = 13, so 13 fit and 14 do not.
bool ItemCollection::CanAdd(const ItemDefinition& definition, int amount) const {
    if (amount < 1) return false;
    const long long limit = definition.MaxStack();
    // Wider than int, because many slots with a large stack limit could overflow the sum.
    long long room = 0;
    for (const ItemSlot& s : _slots) {
        if (!s.item) room += limit;
        else if (s.item->Definition() == &definition) room += std::max(0LL, limit - s.amount);
        if (room >= amount) return true;
    }
    return false;
}

// Tops up existing stacks first, then fills empty slots. Adding 12 at a limit of 10 to a stack of
// 7 puts 3 there, leaving 9 for the first empty slot. If the stacks take everything, the given
// instance is not stored.
bool ItemCollection::Add(std::shared_ptr<ItemInstance> item, int amount) {
    if (!item || !item->Definition() || !CanAdd(*item->Definition(), amount)) return false;
    // Fetched now because the item may be moved into a slot below while the definition is still
    // needed.
    const ItemDefinition& definition = *item->Definition();
    const int limit = definition.MaxStack();
    for (ItemSlot& s : _slots) {
        if (!s.item || s.item->Definition() != &definition || s.amount >= limit) continue;
        const int put = std::min(amount, limit - s.amount);
        s.amount += put;
        amount -= put;
        if (amount == 0) break;
    }
    for (ItemSlot& s : _slots) {
        if (amount == 0) break;
        if (s.item) continue;
        // The given instance goes into the first empty slot. Moving leaves the pointer null, so
        // each further slot gets a new instance with its own identifier and no two slots share
        // one.
        s.item = item ? std::move(item) : NewInstance(definition);
        const int put = std::min(amount, limit);
        s.amount = put;
        amount -= put;
    }
    ++_revision;
    return true;
}

// Replaces whatever the slot held, without merging. A null item clears the slot and must come with
// amount 0; a real one needs a definition and an amount from 1 to its stack limit. A refusal
// changes nothing.
SetResult ItemCollection::Set(int index, std::shared_ptr<ItemInstance> item, int amount) {
    if (index < 0 || index >= SlotCount()) return SetResult::IndexOutOfRange;
    if (!item) {
        if (amount != 0) return SetResult::BadAmount;
    } else {
        if (!item->Definition() || amount < 1) return SetResult::BadAmount;
        if (amount > item->Definition()->MaxStack()) return SetResult::AboveStackLimit;
    }
    _slots[std::size_t(index)] = {std::move(item), amount};
    ++_revision;
    return SetResult::Done;
}

std::shared_ptr<ItemInstance> ItemCollection::NewInstance(const ItemDefinition& definition) {
    // Drawn before the factory is looked up, so the random sequence advances equally with or
    // without an inventory system.
    const Guid id = Guid::NewRandom(GetRandom());
    if (InventorySystem* inventory = GetHost().FindSystem<InventorySystem>())
        return std::shared_ptr<ItemInstance>(inventory->Factory().Create(definition, id));
    return std::make_shared<ItemInstance>(id, &definition);
}

engine::Json ItemCollection::DumpSlots() const {
    engine::Json slots = engine::Json::array();
    for (const ItemSlot& s : _slots) {
        // Empty slots are written as null, so positions in the array match slot indices.
        if (!s.item) slots.push_back(nullptr);
        else slots.push_back({{"item", s.item->Definition() ? s.item->Definition()->Name() : ""}, {"amount", s.amount}});
    }
    return slots;
}

}  // namespace platform
