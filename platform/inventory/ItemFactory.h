#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/inventory/Guid.h"
#include "platform/inventory/ItemDefinition.h"
#include "platform/inventory/ItemInstance.h"

namespace platform {

// Makes item instances: a definition type is bound to the instance type that its items
// get. A definition whose exact type is not bound gives a plain ItemInstance.
class ItemFactory {
public:
    template <class Definition, class Instance>
    void Bind() {
        static_assert(std::is_base_of_v<ItemDefinition, Definition>);
        static_assert(std::is_base_of_v<ItemInstance, Instance>);
        _makers[typeid(Definition)] = [](Guid id, const ItemDefinition& d) -> std::unique_ptr<ItemInstance> {
            return std::make_unique<Instance>(id, &static_cast<const Definition&>(d));
        };
    }
    bool IsBound(const ItemDefinition& definition) const { return _makers.contains(typeid(definition)); }

    std::unique_ptr<ItemInstance> Create(const ItemDefinition& definition, Guid id) const;

private:
    using Maker = std::function<std::unique_ptr<ItemInstance>(Guid, const ItemDefinition&)>;
    std::unordered_map<std::type_index, Maker> _makers;
};

}  // namespace platform
