#include "platform/inventory/InventorySystem.h"

#include "engine/scene/Host.h"
#include "platform/inventory/ItemDatabaseLoader.h"

namespace platform {
namespace {

// The platform's own kind: a definition with the common fields only.
class PlainItemReader : public DefinitionReader {
public:
    std::unique_ptr<ItemDefinition> Read(const engine::Json&, std::string&) override {
        return std::make_unique<ItemDefinition>();
    }
};

}  // namespace

InventorySystem::InventorySystem(engine::Host& host) : _host(host) {
    _kinds.Register("Item", [](const engine::Json&, engine::Host&) { return std::make_unique<PlainItemReader>(); });
}

bool InventorySystem::IsDatabaseName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

const ItemDatabase* InventorySystem::Database(std::string_view name) {
    const std::string key(name);
    if (auto it = _databases.find(key); it != _databases.end()) return it->second.get();
    if (!IsDatabaseName(name)) {
        _host.GetLog().Line("Items: \"" + key + "\" is not an item database name");
        return nullptr;
    }
    // A template that a database links can name the database again; it is findable by then,
    // so this only catches a file that is being read.
    if (_loading.contains(key)) return nullptr;
    _loading.insert(key);
    ItemDatabaseLoader loader(_host, _kinds, [this](const std::string& line) { _host.GetLog().Line(line); });
    std::unique_ptr<ItemDatabase> database = loader.Read(key);
    _loading.erase(key);
    ItemDatabase* loaded = database.get();
    _databases[key] = std::move(database);
    if (loaded) loader.Link(*loaded);
    return loaded;
}

const ItemDefinition* InventorySystem::Definition(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const ItemDatabase* database = Database(path.substr(0, slash));
    return database ? database->FindByName(path.substr(slash + 1)) : nullptr;
}

}  // namespace platform
