/*
 * Turns one JSON database file into an ItemDatabase, entry by entry. Read checks the file as a
 * whole and gives up on it with null; ReadEntry checks one entry and on a fault reports it and
 * returns, so the loop goes on with the next. The common keys are handled here, while the rest of
 * an entry goes to the reader of its kind. Link is a separate second pass over the same readers,
 * called once the database from Read is in place.
 */
#include "platform/inventory/ItemDatabaseLoader.h"


#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "engine/scene/FieldCodec.h"
#include "engine/data/JsonText.h"
#include "engine/io/PlainFile.h"

namespace platform {
namespace {

// The keys that ReadEntry handles itself. A common key added there must be added here too, or
// entries using it are reported for an unknown key.
bool IsCommonKey(std::string_view key) {
    return key == "kind" || key == "name" || key == "guid" || key == "displayName" || key == "icon" || key == "maxStack";
}

// Reads an optional text key; false (with error set) when it is there but no text.
bool ReadText(const engine::Json& entry, const char* key, std::string& out, std::string& error) {
    // An absent key counts as success and leaves out untouched, so the caller's initial value
    // stands.
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) {
        error = std::string(key) + ": expected a text, got " + engine::JsonKind(*it);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::unique_ptr<ItemDatabase> ItemDatabaseLoader::Read(const std::string& name) {
    _label = "items/" + name + ".json";
    const engine::FileRead read = engine::ReadAsset(_host.GetAssets().Directory() / "items" / (name + ".json"), _label);
    if (read.status != engine::FileRead::Status::Read) {
        _report(read.status == engine::FileRead::Status::Missing ? "no item database \"" + name + "\" (" + _label + ")"
                                                                 : read.error);
        return nullptr;
    }
    const engine::Json file = engine::ParseJsonText(read.text);
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // contains() has to pass before the type of "definitions" is looked at.
    if (file.is_discarded() || !file.is_object() || !file.contains("definitions") || !file["definitions"].is_array()) {
        _report(_label + ": not an item database (a JSON object with a \"definitions\" array)");
        return nullptr;
    }
    auto database = std::make_unique<ItemDatabase>(name);
    // Shared by the entries of this file, so that a kind gets one reader however many entries use
    // it. The pointers are borrowed; the database owns the readers.
    std::unordered_map<std::string, DefinitionReader*> readers;
    const engine::Json& entries = file["definitions"];
    for (std::size_t i = 0; i < entries.size(); ++i)
        ReadEntry(*database, file, entries[i], _label + ": definitions[" + std::to_string(i) + "]", readers);
    return database;
}

void ItemDatabaseLoader::ReadEntry(ItemDatabase& database, const engine::Json& file, const engine::Json& entry,
                                   const std::string& where, std::unordered_map<std::string, DefinitionReader*>& readers) {
    if (!entry.is_object()) {
        _report(where + ": expected an object, got " + engine::JsonKind(entry));
        return;
    }
    std::string kind, name, guidText, displayName, icon, error;
    if (!ReadText(entry, "kind", kind, error) || !ReadText(entry, "name", name, error) ||
        !ReadText(entry, "guid", guidText, error) || !ReadText(entry, "displayName", displayName, error) ||
        !ReadText(entry, "icon", icon, error)) {
        _report(where + ": " + error);
        return;
    }
    const std::string place = name.empty() ? where : where + " \"" + name + "\"";
    if (name.empty()) return _report(where + ": name: every definition needs a name");
    const auto guid = Guid::Parse(guidText);
    if (!guid) return _report(place + ": guid: \"" + guidText + "\" is not a GUID (8-4-4-4-12 hexadecimal digits)");
    int maxStack = 1;
    if (auto it = entry.find("maxStack"); it != entry.end()) {
        // The range is tested in 64 bits before narrowing to int: 4294967297 is refused here,
        // where a direct conversion would wrap it to 1. A fraction such as 2.5 or a text "20"
        // fails the type test first.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 1000000)
            return _report(place + ": maxStack: expected a whole number from 1 to 1000000");
        maxStack = it->get<int>();
    }
    const DefinitionKinds::Maker* maker = _kinds.Find(kind);
    if (!maker) return _report(place + ": kind: no definition kind \"" + kind + "\"");
    // A reference into the map: a new kind inserts null, and the assignment below fills that place
    // for later entries.
    DefinitionReader*& reader = readers[kind];
    if (!reader) reader = &database.Keep((*maker)(file, _host));
    // An unknown key is only reported; the entry still goes on to its reader.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsCommonKey(it.key()) && !reader->HasKey(it.key())) _report(place + ": unknown key \"" + it.key() + "\"");
    std::unique_ptr<ItemDefinition> definition = reader->Read(entry, error);
    if (!definition) return _report(place + ": " + error);
    // Must come before Add, which checks and indexes the definition by the GUID and name set here.
    definition->SetIdentity(*guid, name, displayName, icon, maxStack);
    if (!database.Add(std::move(definition), error)) _report(place + ": " + error);
}

// Visits the readers in the order their kinds first came up in the file. The label is built from
// the database's own name, because _label belongs to the latest Read.
void ItemDatabaseLoader::Link(ItemDatabase& database) {
    const std::string label = "items/" + database.Name() + ".json";
    for (const auto& reader : database.Readers())
        reader->Link(database, [&](const std::string& fault) { _report(label + ": " + fault); });
}

}  // namespace platform
