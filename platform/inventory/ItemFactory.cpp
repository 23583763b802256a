/*
 * Looks the maker up by the definition's runtime type; a class derived from a bound one does not
 * match.
 */
#include "platform/inventory/ItemFactory.h"

namespace platform {

std::unique_ptr<ItemInstance> ItemFactory::Create(const ItemDefinition& definition, Guid id) const {
    if (auto it = _makers.find(typeid(definition)); it != _makers.end()) return it->second(id, definition);
    return std::make_unique<ItemInstance>(id, &definition);
}

}  // namespace platform
