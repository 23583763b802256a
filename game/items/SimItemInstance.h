#pragma once
#include "game/items/SimItemDefinition.h"
#include "platform/inventory/ItemInstance.h"

namespace Sim {

// The game's item instance; the item factory makes these for every SimItemDefinition once
// the binding is made.
class SimItemInstance : public platform::ItemInstance {
public:
    SimItemInstance() = default;
    SimItemInstance(platform::Guid id, const SimItemDefinition* itemDefinition) : ItemInstance(id, itemDefinition) {}

    const SimItemDefinition* SimDefinition() const { return static_cast<const SimItemDefinition*>(Definition()); }
};

}  // namespace Sim
