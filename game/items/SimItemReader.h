#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"
#include "game/items/SimItemDefinition.h"
#include "platform/inventory/DefinitionReader.h"

namespace engine {
class Host;
}

namespace Sim {

// Reads the "SimItemDefinition" entries of a database file. The component assets they point
// at are kept in sections of the file, by name, so that two definitions can share one:
//   "buildings": {"Fence": {"type": "Building", "model": "buildings/Fence", "size": [1, 1], "amount": 1}},
//   "recipes":   {"Fence": {"craftItems": ["Wood"], "itemsCount": [4]}},
//   "tools":     {"Axe":   {"itemAnimation": "Axe", "useAction": "Axe", "useDelay": 0.5}}
// and an entry names them: {"kind": "SimItemDefinition", ..., "buildingComponent": "Fence",
// "craftComponent": "Fence", "equippedComponent": "Axe", "canEat": false, ...}.
// The reader owns those assets; it lives as long as its database.
class SimItemReader : public platform::DefinitionReader {
public:
    SimItemReader(const engine::Json& file, engine::Host& host);

    std::unique_ptr<platform::ItemDefinition> Read(const engine::Json& entry, std::string& error) override;
    bool HasKey(std::string_view key) const override;
    void Link(const platform::ItemDatabase& database, const Report& report) override;

    // A building of this file by its name in "buildings", read or not yet; null when none.
    BuildingComponent* FindBuilding(const std::string& name) const;

    // The most cells a map lays out (MapController::kMaxCells): a footprint with more cells,
    // or a longer side, could stand on no map and is refused.
    static constexpr long long kMaxFootprintCells = 1LL << 22;

private:
    template <class T>
    struct Named {
        std::unique_ptr<T> asset;
        std::string error;  // why the asset could not be read
    };
    BuildingComponent* Building(const std::string& name, std::string& error);
    CraftComponent* Recipe(const std::string& name, std::string& error);
    const EquippedComponent* Tool(const std::string& name, std::string& error);
    const engine::Json* Section(const char* section, const std::string& name, std::string& error) const;

    engine::Host& _host;
    engine::Json _buildingsJson, _recipesJson, _toolsJson;
    std::map<std::string, Named<BuildingComponent>> _buildings;
    std::map<std::string, Named<CraftComponent>> _recipes;
    std::map<std::string, Named<EquippedComponent>> _tools;
    std::map<std::string, std::string> _modelNames;                  // building -> template
    std::map<std::string, std::vector<std::string>> _recipeItemNames;  // recipe -> definitions
    std::vector<std::string> _faults;  // found while reading assets, reported at Link
};

}  // namespace Sim
