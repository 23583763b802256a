/*
 * Each definition is stored once in an owning list and then indexed by file order, GUID and name,
 * so the lookups and the ordered list hand out the same object.
 */
#include "platform/inventory/ItemDatabase.h"

namespace platform {

const ItemDefinition* ItemDatabase::Find(const Guid& id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

const ItemDefinition* ItemDatabase::FindByName(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

bool ItemDatabase::Add(std::unique_ptr<ItemDefinition> definition, std::string& error) {
    // The checks all come before the first container changes, so a refused definition leaves the
    // database as it was and is destroyed with the parameter.
    if (definition->ID().IsEmpty()) {
        error = "guid: the empty GUID names no definition";
        return false;
    }
    if (_byId.contains(definition->ID())) {
        error = "guid: " + definition->ID().ToString() + " is already used by \"" + _byId[definition->ID()]->Name() + "\"";
        return false;
    }
    if (_byName.contains(definition->Name())) {
        error = "name: \"" + definition->Name() + "\" is already used";
        return false;
    }
    // Taken before the move, which empties the parameter; the object itself stays put when _owned
    // grows.
    const ItemDefinition* d = definition.get();
    _owned.push_back(std::move(definition));
    _order.push_back(d);
    _byId.emplace(d->ID(), d);
    _byName.emplace(d->Name(), d);
    return true;
}

DefinitionReader& ItemDatabase::Keep(std::unique_ptr<DefinitionReader> reader) {
    _readers.push_back(std::move(reader));
    return *_readers.back();
}

}  // namespace platform
