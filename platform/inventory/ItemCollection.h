#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemDefinition.h"
#include "platform/inventory/ItemSlot.h"

namespace platform {

// A fixed number of slots holding item instances. Units of one definition stack in a slot
// up to the definition's MaxStack. Slot widgets (screens) show a slot and follow Revision(),
// which changes with every change of the contents.
class ItemCollection : public engine::Component {
    HOMESTEAD_COMPONENT(ItemCollection)
public:
    static void Declare(engine::Declaration<ItemCollection>& d);

    // Scene data: the number of slots and what the collection starts with (startItems[i],
    // startAmounts[i] units, one unit when no amount is given), added in order at creation.
    int slotCount = 0;
    std::vector<engine::AssetRef<ItemDefinition>> startItems;
    std::vector<int> startAmounts;

    ItemCollection() = default;
    explicit ItemCollection(int slots) : slotCount(slots) { _slots.resize(slots > 0 ? std::size_t(slots) : 0); }

    void OnCreate() override;

    int SlotCount() const { return int(_slots.size()); }
    // The slot at index; an index outside the collection gives an empty slot.
    const ItemSlot& GetSlot(int index) const;
    ItemInstance* ItemAt(int index) const { return GetSlot(index).item.get(); }
    int AmountAt(int index) const { return GetSlot(index).amount; }
    // The index of the first slot whose item passes test (an empty slot is offered as null);
    // -1 when none does.
    int FindFirst(const std::function<bool(const ItemInstance*)>& test) const;

    // Units of the item's definition held, over all slots.
    int CountOf(const ItemDefinition& definition) const;
    bool CanRemove(const ItemInstance& item, int amount) const;
    // Takes amount units of the item's definition out, from the first slots that hold it;
    // all or nothing. Returns whether it did.
    bool Remove(const ItemInstance& item, int amount);
    // Room for amount more units of the definition: free space on its stacks, then empty slots.
    bool CanAdd(const ItemDefinition& definition, int amount) const;
    // Stores amount units of the item: first topping up stacks of its definition, then in
    // empty slots (the first takes this instance, further ones new instances from the item
    // factory). All or nothing: without room it changes nothing and returns false.
    bool Add(std::shared_ptr<ItemInstance> item, int amount);
    // Add(), with new instances of the definition from the item factory.
    bool AddNew(const ItemDefinition& definition, int amount) { return Add(NewInstance(definition), amount); }
    // Puts the item with that amount into the slot, replacing what was there; a null item with
    // amount 0 empties it. A refused placement leaves the slot as it was.
    SetResult Set(int index, std::shared_ptr<ItemInstance> item, int amount);

    std::uint64_t Revision() const { return _revision; }

    // More slots than any screen shows is a typo in scene data, not a wish for gigabytes.
    static constexpr int kMaxSlots = 10000;

private:
    // A new instance of the definition from the item factory, with a new GUID.
    std::shared_ptr<ItemInstance> NewInstance(const ItemDefinition& definition);
    engine::Json DumpSlots() const;

    std::vector<ItemSlot> _slots;
    std::uint64_t _revision = 0;
};

}  // namespace platform
