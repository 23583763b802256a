#pragma once
#include <string>

#include "platform/inventory/ItemDefinition.h"
#include "platform/inventory/ItemInstance.h"

namespace Sim {

// Items of one kind are found by name: a slot matches when its item's display name contains
// the wanted one, case and all (so looking for "Apple" also finds "Apple seed" when it
// comes first). Empty slots never match.
inline bool ItemNameContains(const platform::ItemInstance* item, const std::string& name) {
    return item && item->Definition() && item->Definition()->DisplayName().find(name) != std::string::npos;
}

}  // namespace Sim
