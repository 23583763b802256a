/*
 * Fills in the common fields after construction and without checks; the loader tests the stack
 * limit before calling.
 */
#include "platform/inventory/ItemDefinition.h"

#include <utility>

namespace platform {

void ItemDefinition::SetIdentity(Guid id, std::string name, std::string displayName, std::string icon, int maxStack) {
    _id = id;
    _name = std::move(name);
    _displayName = std::move(displayName);
    _icon = std::move(icon);
    _maxStack = maxStack;
}

}  // namespace platform
