#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "game/items/BuildingComponent.h"
#include "game/world/CellGrid.h"
#include "game/world/MapCell.h"
#include "platform/inventory/ItemDatabase.h"

namespace Sim {

// The world grid: square cells of side 1 between startPos and endPos (both included), each
// free or naming the object that stands on it. At set-up it numbers the placeable
// definitions of the item database, lays out the cells and, for a world generated before,
// restores the saved cells; on destruction it saves them (stored settings, one key per
// placed object).
class MapController : public engine::Component {
    HOMESTEAD_COMPONENT(MapController)
public:
    using Cell = MapCell;
    static void Declare(engine::Declaration<MapController>& d);

    engine::AssetRef<platform::ItemDatabase> itemDefinitionDatabase;
    glm::vec3 startPos{0, 0, 0};
    glm::vec3 endPos{-1, 0, -1};

    const glm::vec3& StartPos() const { return startPos; }
    const glm::vec3& EndPos() const { return endPos; }

    void OnCreate() override;
    void OnDestroy() override;

    void SpawnMapCells();
    std::vector<std::int32_t> GetObjectIdsByType(BuildingComponent::Type type) const;
    BuildingComponent* GetBuilding(const glm::vec3& position) const;
    glm::vec3 FindFreePlace(const glm::vec3& position, const glm::vec2& size, bool& isFree) const;
    bool PlaceObject(const glm::vec3& position, int id, bool isForce);
    bool PlaceObject(const glm::vec3& position, BuildingComponent* buildingComponent);
    void PlaceObject(const glm::vec3& position, engine::GameObject& buildObject, BuildingComponent* buildingComponent);
    void RemoveObject(const glm::vec3& position);
    // Enters a fixed piece of the scene (a house, a door, a portal, a path) into the cells of
    // a footprint of size centred under it, so generation and build mode leave them clear.
    // The piece belongs to the scene, not to the map: it keeps its place, is never saved, and
    // anything the map restored onto those cells goes. Nothing when the footprint's start
    // cell is not on the map.
    void PlaceFixture(engine::GameObject& fixture, const glm::vec2& size);
    // The object standing on the cell that contains position (the unit square from a key
    // to the next), or null when that cell is free or no cell of the map.
    engine::GameObject* ObjectAt(const glm::vec3& position) const;
    // Takes the object on that cell off the map for good: every cell of its footprint
    // becomes free and its saved key goes, so a later start does not bring it back. The
    // object itself stays in the scene for the caller to destroy. Returns it, or null.
    engine::GameObject* TakeOffMap(const glm::vec3& position);
    // Places a new copy of the building with its start cell at the cell that contains
    // position, when its whole footprint is free there; true when placed.
    bool PlaceOnCell(const glm::vec3& position, BuildingComponent& building);
    void ClearEmptyCells();
    void SaveMap();
    void LoadMap();
    // A debugging aid: a green line one unit up from every key, in the host's debug lines
    // for a second.
    engine::Routine DrawCells();

    const std::vector<BuildingComponent*>& BuildingComponents() const { return _buildingComponents; }
    const CellGrid& Cells() const { return _cells; }
    int MapId() const { return _mapId; }
    int LocationId() const { return _locationId; }

    // Grids larger than this are refused (a typo in the bounds would otherwise take all memory).
    static constexpr long long kMaxCells = 1LL << 22;
    // Bounds beyond this are refused: whole numbers stay exact in single precision.
    static constexpr float kMaxCoordinate = 1 << 22;
    static constexpr float kNoCell = -100;
    // The number of a fixed piece's footprint: no saved cell can name it.
    static constexpr std::int32_t kFixtureId = -1;

private:
    bool NoteBounds();
    std::string KeyPrefix() const;
    // Instantiates the building's model and enters it into the footprint from start.
    bool Build(const glm::vec3& at, const glm::vec3& start, BuildingComponent& building);
    void Fill(const glm::vec3& start, int w, int d, engine::GameObject& object, BuildingComponent& building);
    // The start cell for the wanted centre, or nothing when no key is near enough.
    std::optional<glm::vec3> StartCellFor(const glm::vec3& position, const glm::vec2& size) const;
    bool IsFootprintFree(const glm::vec3& start, const glm::vec2& size) const;
    std::size_t PlacedCount() const;
    // The index of the laid-out grid key (below count) that a stored key names in its own
    // spelling; nothing for any other key.
    std::optional<std::size_t> SavedCellIndex(std::string_view key, std::size_t prefixLength, std::size_t count) const;

    std::vector<BuildingComponent*> _buildingComponents;
    // The footprints of the scene's fixed pieces: never numbered (id -1), so never saved.
    std::vector<std::unique_ptr<BuildingComponent>> _fixtures;
    CellGrid _cells;
    std::int32_t _mapId = 0;
    std::int32_t _locationId = 0;
    // What the last save wrote against: the store's removal count and the key prefix.
    struct SavedState {
        bool done = false;
        std::uint64_t removals = 0;
        std::string prefix;
    };
    SavedState _saved;
};

}  // namespace Sim
