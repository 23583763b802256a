#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/inventory/DefinitionKinds.h"
#include "platform/inventory/ItemDatabase.h"

namespace engine {
class Host;
}

namespace platform {

// Reads a database file:
//   {"definitions": [{"kind": "Item", "name": "Stone", "guid": "8-4-4-4-12",
//                     "displayName": "Stone", "icon": "icons/stone", "maxStack": 20, ...}],
//    ...sections that kinds read}
// An entry that is malformed is left out with one report naming the file, the entry and the
// key; every other entry loads. Reading is in two steps, so that the database can be made
// findable before the kinds link references (which may load templates that name it).
class ItemDatabaseLoader {
public:
    ItemDatabaseLoader(engine::Host& host, const DefinitionKinds& kinds, DefinitionReader::Report report)
        : _host(host), _kinds(kinds), _report(std::move(report)) {}

    // The definitions of assets/items/NAME.json; null (with one report) when the file is
    // missing or is no database at all.
    std::unique_ptr<ItemDatabase> Read(const std::string& name);
    void Link(ItemDatabase& database);

private:
    void ReadEntry(ItemDatabase& database, const engine::Json& file, const engine::Json& entry, const std::string& where,
                   std::unordered_map<std::string, DefinitionReader*>& readers);

    engine::Host& _host;
    const DefinitionKinds& _kinds;
    DefinitionReader::Report _report;
    std::string _label;
};

}  // namespace platform
