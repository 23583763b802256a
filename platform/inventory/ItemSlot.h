#pragma once
#include <memory>

#include "platform/inventory/ItemInstance.h"

namespace platform {

// One place of a collection: an item and how many units of it are stacked there. An empty
// slot has no item and an amount of 0.
struct ItemSlot {
    std::shared_ptr<ItemInstance> item;
    int amount = 0;

    bool IsEmpty() const { return item == nullptr; }
};

// What a collection's set operation did.
enum class SetResult {
    Done,
    IndexOutOfRange,
    AboveStackLimit,  // more units than the item's definition lets one slot stack
    BadAmount,        // fewer than one unit with an item, or units without an item
};

}  // namespace platform
