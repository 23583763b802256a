#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/inventory/DefinitionReader.h"
#include "platform/inventory/Guid.h"
#include "platform/inventory/ItemDefinition.h"

namespace platform {

// Every item definition of one database file (assets/items/NAME.json), in the order the
// file lists them; that order is stable from run to run, and games number things by it.
class ItemDatabase {
public:
    explicit ItemDatabase(std::string name) : _name(std::move(name)) {}
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<const ItemDefinition*>& Definitions() const { return _order; }
    const ItemDefinition* Find(const Guid& id) const;
    const ItemDefinition* FindByName(std::string_view name) const;

    // Appends a definition; refuses (returns false with error set) a GUID or a name that is
    // already taken, or an empty GUID.
    bool Add(std::unique_ptr<ItemDefinition> definition, std::string& error);
    // Keeps a kind's reader, and so whatever it owns, as long as the database.
    DefinitionReader& Keep(std::unique_ptr<DefinitionReader> reader);
    const std::vector<std::unique_ptr<DefinitionReader>>& Readers() const { return _readers; }

private:
    std::string _name;
    std::vector<std::unique_ptr<DefinitionReader>> _readers;
    std::vector<std::unique_ptr<ItemDefinition>> _owned;
    std::vector<const ItemDefinition*> _order;
    std::unordered_map<Guid, const ItemDefinition*> _byId;
    std::unordered_map<std::string, const ItemDefinition*> _byName;
};

}  // namespace platform
