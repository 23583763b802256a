#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "platform/inventory/ItemDefinition.h"

namespace platform {

class ItemDatabase;

// Reads the definitions of one kind from one database file. A new reader is made for every
// file that uses the kind, and it lives as long as that database: whatever the kind's
// definitions point at (a game's component assets) can belong to it.
class DefinitionReader {
public:
    using Report = std::function<void(const std::string&)>;
    virtual ~DefinitionReader() = default;

    // A new definition from its entry. The common keys (kind, name, guid, displayName, icon,
    // maxStack) are the database's; the reader reads the rest. Null, with error set, refuses
    // the entry.
    virtual std::unique_ptr<ItemDefinition> Read(const engine::Json& entry, std::string& error) = 0;
    // Whether an entry key other than the common ones belongs to this kind; any other key is
    // reported as unknown (a misspelt key would otherwise be silently ignored).
    virtual bool HasKey(std::string_view key) const { (void)key; return false; }
    // Called once every definition of the file has been read and the database can be found by
    // name: for references between definitions, and to templates whose scene data may name
    // definitions. Each fault is one report; the definition keeps what is sound.
    virtual void Link(const ItemDatabase& database, const Report& report) { (void)database, (void)report; }
};

}  // namespace platform
