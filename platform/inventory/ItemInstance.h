#pragma once
#include "platform/inventory/Guid.h"

namespace platform {

class ItemDefinition;

// One item the player holds: its own identifier and the definition it is made from.
// Definitions belong to the database and outlive every instance.
class ItemInstance {
public:
    ItemInstance() = default;
    ItemInstance(Guid id, const ItemDefinition* definition) : _id(id), _definition(definition) {}
    virtual ~ItemInstance() = default;

    const Guid& ID() const { return _id; }
    const ItemDefinition* Definition() const { return _definition; }

private:
    Guid _id;
    const ItemDefinition* _definition = nullptr;
};

}  // namespace platform
