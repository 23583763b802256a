#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/System.h"
#include "platform/inventory/DefinitionKinds.h"
#include "platform/inventory/ItemDatabase.h"
#include "platform/inventory/ItemFactory.h"

namespace engine {
class Host;
}

namespace platform {

// The inventory framework's host-wide services: the definition kinds, the item factory and
// the item databases, each loaded from assets/items/NAME.json on first use and kept for the
// life of the host. Found with host.FindSystem<platform::InventorySystem>().
class InventorySystem : public engine::System {
public:
    explicit InventorySystem(engine::Host& host);

    DefinitionKinds& Kinds() { return _kinds; }
    ItemFactory& Factory() { return _factory; }
    const ItemFactory& Factory() const { return _factory; }

    // The database of that name, loading it on first use; null (with one log line, once) when
    // it cannot be loaded. A name is a plain word: it never reaches outside assets/items/.
    const ItemDatabase* Database(std::string_view name);
    // A definition named "Database/Name" (as scene data writes it), or null.
    const ItemDefinition* Definition(std::string_view path);

    static bool IsDatabaseName(std::string_view name);

private:
    engine::Host& _host;
    DefinitionKinds _kinds;
    ItemFactory _factory;
    std::unordered_map<std::string, std::unique_ptr<ItemDatabase>> _databases;  // null: failed
    std::unordered_set<std::string> _loading;
};

}  // namespace platform
