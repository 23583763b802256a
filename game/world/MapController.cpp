#include "game/world/MapController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/DebugLines.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemReader.h"
#include "game/world/CellKey.h"
#include "game/world/GridRound.h"

namespace Sim {
namespace {

static_assert(SimItemReader::kMaxFootprintCells == MapController::kMaxCells,
              "the item database refuses exactly the footprints no map could hold");

// The shortest text that reads back as the same float ("3.7", not "3.700000047683716").
std::string ShortestText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

}  // namespace

void MapController::Declare(engine::Declaration<MapController>& d) {
    d.Field("itemDefinitionDatabase", &MapController::itemDefinitionDatabase)
        .Field("startPos", &MapController::startPos)
        .Field("endPos", &MapController::endPos)
        .State("_buildingComponents",
               [](const MapController& m) {
                   engine::Json names = engine::Json::array();
                   for (const BuildingComponent* b : m._buildingComponents) names.push_back(b->name);
                   return names;
               })
        .State("_cellCount", [](const MapController& m) { return m._cells.KeyCount(); })
        .State("_placedCount", [](const MapController& m) { return m.PlacedCount(); })
        .State("_mapId", &MapController::_mapId)
        .State("_locationId", &MapController::_locationId);
}

void MapController::OnCreate() {
    const platform::ItemDatabase& database = engine::Require(itemDefinitionDatabase, "itemDefinitionDatabase");
    _buildingComponents.clear();
    _fixtures.clear();
    for (const platform::ItemDefinition* definition : database.Definitions())
        if (const auto* d = dynamic_cast<const SimItemDefinition*>(definition); d && d->BuildingComponent())
            _buildingComponents.push_back(d->BuildingComponent());
    // A building that two definitions share ends up with the later number.
    for (std::size_t i = 0; i < _buildingComponents.size(); ++i) _buildingComponents[i]->id = std::int32_t(i);
    if (NoteBounds()) SpawnMapCells();
    if (GetHost().GetSettings().GetInt("isGenerate", 1) == 0) LoadMap();
}

void MapController::OnDestroy() { SaveMap(); }

// Bounds must be whole numbers: others are rounded as the grid rounds, with a line each.
// Bounds that would make the grid unusable (too far out, too many cells) leave it empty.
bool MapController::NoteBounds() {
    auto whole = [&](float& v, const char* name) {
        const float r = GridRound(v);
        if (r == v) return;
        GetLog().Line(GetHost().Describe(*this) + ": " + name + " " + ShortestText(v) +
                      " is not a whole number; taken as " + ShortestText(r));
        v = r;
    };
    whole(startPos.x, "startPos.x");
    whole(startPos.z, "startPos.z");
    whole(endPos.x, "endPos.x");
    whole(endPos.z, "endPos.z");
    for (float v : {startPos.x, startPos.z, endPos.x, endPos.z, startPos.y})
        if (std::fabs(v) > kMaxCoordinate) {
            GetLog().Line(GetHost().Describe(*this) + ": map bounds beyond " + std::to_string(int(kMaxCoordinate)) +
                          "; the map has no cells");
            _cells.Layout(startPos.x, startPos.y, startPos.z, 0, 0);
            return false;
        }
    const long long w = std::max(0LL, (long long)(endPos.x - startPos.x) + 1);
    const long long d = std::max(0LL, (long long)(endPos.z - startPos.z) + 1);
    if (w * d > kMaxCells) {
        GetLog().Line(GetHost().Describe(*this) + ": " + std::to_string(w) + " x " + std::to_string(d) +
                      " cells is more than a map holds (" + std::to_string(kMaxCells) + "); the map has no cells");
        _cells.Layout(startPos.x, startPos.y, startPos.z, 0, 0);
        return false;
    }
    return true;
}

void MapController::SpawnMapCells() {
    // The rectangle from startPos to endPos, both included; one less than the start gives none.
    const long long w = std::max(0LL, (long long)(endPos.x - startPos.x) + 1);
    const long long d = std::max(0LL, (long long)(endPos.z - startPos.z) + 1);
    const bool usable = w * d <= kMaxCells && std::fabs(startPos.x) <= kMaxCoordinate && std::fabs(startPos.z) <= kMaxCoordinate;
    _cells.Layout(startPos.x, startPos.y, startPos.z, usable ? int(w) : 0, usable ? int(d) : 0);
}

std::vector<std::int32_t> MapController::GetObjectIdsByType(BuildingComponent::Type type) const {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < _buildingComponents.size(); ++i)
        if (_buildingComponents[i]->type == type) ids.push_back(std::int32_t(i));
    return ids;
}

BuildingComponent* MapController::GetBuilding(const glm::vec3& position) const {
    const MapCell* cell = _cells.Find({GridRound(position.x), startPos.y, GridRound(position.z)});
    return cell ? cell->Building : nullptr;
}

std::optional<glm::vec3> MapController::StartCellFor(const glm::vec3& position, const glm::vec2& size) const {
    const glm::vec3 candidate(GridRound(position.x - size.x * 0.5f), startPos.y, GridRound(position.z - size.y * 0.5f));
    if (_cells.Contains(candidate)) return candidate;
    return _cells.Nearest(candidate, 1000.0f);
}

// Free when every cell of the footprint is a key and holds no record. A cell counts as
// taken while it holds a record, even when its object has gone meanwhile.
bool MapController::IsFootprintFree(const glm::vec3& start, const glm::vec2& size) const {
    long long count = 0;
    for (int i = 0; float(i) < size.x; ++i)
        for (int j = 0; float(j) < size.y; ++j) {
            const auto index = _cells.IndexOf({start.x + float(i), startPos.y, start.z + float(j)});
            if (!index || _cells.CellAt(*index)) return false;  // the count can no longer reach the area
            ++count;
        }
    return float(count) == size.x * size.y;
}

glm::vec3 MapController::FindFreePlace(const glm::vec3& position, const glm::vec2& size, bool& isFree) const {
    const std::optional<glm::vec3> start = StartCellFor(position, size);
    if (!start) {
        isFree = false;
        return glm::vec3(kNoCell);
    }
    isFree = IsFootprintFree(*start, size);
    return *start;
}

bool MapController::PlaceObject(const glm::vec3& position, int id, bool isForce) {
    if (id < 0 || std::size_t(id) >= _buildingComponents.size()) return false;
    BuildingComponent& building = *_buildingComponents[std::size_t(id)];
    if (!isForce) return PlaceObject(position, &building);
    const glm::vec3 at(GridRound(position.x), startPos.y, GridRound(position.z));
    return Build(at, at, building);
}

bool MapController::PlaceObject(const glm::vec3& position, BuildingComponent* buildingComponent) {
    if (!buildingComponent) return false;
    const glm::vec3 at(GridRound(position.x), startPos.y, GridRound(position.z));
    bool isFree = false;
    const glm::vec3 start = FindFreePlace(at, {GridRound(buildingComponent->size.x), GridRound(buildingComponent->size.y)}, isFree);
    if (!isFree) return false;
    return Build(at, start, *buildingComponent);
}

bool MapController::Build(const glm::vec3& at, const glm::vec3& start, BuildingComponent& building) {
    // A position that is no number names no cell; a building without a model cannot stand.
    if (!std::isfinite(at.x) || !std::isfinite(at.z) || !building.model) return false;
    engine::GameObject* copy = GetHost().Instantiate(building.model, at);
    const int w = int(GridRound(building.size.x)), d = int(GridRound(building.size.y));
    Fill(start, w, d, *copy, building);
    return true;
}

void MapController::Fill(const glm::vec3& start, int w, int d, engine::GameObject& object, BuildingComponent& building) {
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j)
            _cells.Store({start.x + float(i), startPos.y, start.z + float(j)}, MapCell(object.Ref(), &building, i == 0 && j == 0));
    object.SetPosition({start.x + float(w) * 0.5f, start.y, start.z + float(d) * 0.5f});
}

void MapController::PlaceObject(const glm::vec3& position, engine::GameObject& buildObject, BuildingComponent* buildingComponent) {
    if (!buildingComponent) return;
    const float w = GridRound(buildingComponent->size.x), d = GridRound(buildingComponent->size.y);
    // Callers test the footprint just before; with no cell near enough there is nothing to
    // enter (filling from the no-cell answer would invent keys far outside the map).
    const std::optional<glm::vec3> start = StartCellFor(position, {w, d});
    if (!start) return;
    Fill(*start, int(w), int(d), buildObject, *buildingComponent);
}

void MapController::PlaceFixture(engine::GameObject& fixture, const glm::vec2& size) {
    auto footprint = std::make_unique<BuildingComponent>();
    footprint->id = kFixtureId;
    footprint->size = {GridRound(std::max(0.0f, size.x)), GridRound(std::max(0.0f, size.y))};
    footprint->name = fixture.Name();
    const glm::vec3 standing = fixture.Position();
    const glm::vec2 s = footprint->size;
    if (std::max(s.x, s.y) > float(kMaxCells) || double(s.x) * double(s.y) > double(kMaxCells)) {
        GetLog().Line(GetHost().Describe(*this) + ": fixed piece \"" + fixture.Name() + "\": a footprint of " + ShortestText(s.x) +
                      " x " + ShortestText(s.y) + " cells is more than a map holds; left off the map");
        return;
    }
    const glm::vec3 start(GridRound(standing.x - s.x * 0.5f), startPos.y, GridRound(standing.z - s.y * 0.5f));
    if (!_cells.Contains(start)) return;
    // A world saved before the piece was entered may have grown something onto its cells.
    for (int i = 0; float(i) < s.x; ++i)
        for (int j = 0; float(j) < s.y; ++j) {
            const glm::vec3 cell(start.x + float(i), startPos.y, start.z + float(j));
            if (const MapCell* taken = _cells.Find(cell); taken && taken->Building->id != kFixtureId) RemoveObject(cell);
        }
    PlaceObject(standing, fixture, footprint.get());
    fixture.SetPosition(standing);  // the map centres what it enters; a fixed piece stays put
    _fixtures.push_back(std::move(footprint));
}

void MapController::RemoveObject(const glm::vec3& position) {
    const MapCell* cell = _cells.Find({GridRound(position.x), startPos.y, GridRound(position.z)});
    if (cell)
        if (engine::GameObject* o = cell->BuildObject.Get()) GetHost().Destroy(*o);
    ClearEmptyCells();
}

engine::GameObject* MapController::ObjectAt(const glm::vec3& position) const {
    const MapCell* cell = _cells.Find({std::floor(position.x), startPos.y, std::floor(position.z)});
    return cell ? cell->BuildObject.Get() : nullptr;
}

bool MapController::PlaceOnCell(const glm::vec3& position, BuildingComponent& building) {
    const glm::vec3 start(std::floor(position.x), startPos.y, std::floor(position.z));
    if (!IsFootprintFree(start, {GridRound(building.size.x), GridRound(building.size.y)})) return false;
    return Build(start, start, building);
}

engine::GameObject* MapController::TakeOffMap(const glm::vec3& position) {
    const glm::vec3 here(std::floor(position.x), startPos.y, std::floor(position.z));
    const MapCell* found = _cells.Find(here);
    engine::GameObject* object = found ? found->BuildObject.Get() : nullptr;
    if (!object) return nullptr;
    const engine::ObjectRef ref = object->Ref();
    const int w = int(GridRound(found->Building->size.x)), d = int(GridRound(found->Building->size.y));
    // The start cell lies within the footprint's size below and left of any of its cells.
    std::optional<glm::vec3> start;
    for (int i = 0; i < w && !start; ++i)
        for (int j = 0; j < d && !start; ++j) {
            const glm::vec3 at(here.x - float(i), startPos.y, here.z - float(j));
            if (const MapCell* c = _cells.Find(at); c && c->IsStartCell && c->BuildObject == ref) start = at;
        }
    const glm::vec3 from = start.value_or(here);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j) {
            const auto index = _cells.IndexOf({from.x + float(i), startPos.y, from.z + float(j)});
            if (const MapCell* c = index ? _cells.CellAt(*index) : nullptr; c && c->BuildObject == ref) _cells.Free(*index);
        }
    if (start) GetHost().GetSettings().DeleteKey(CellKey::Of(KeyPrefix(), start->x, start->z));
    return object;
}

void MapController::ClearEmptyCells() {
    // Gathered first: the walk must not see the grid change.
    std::vector<std::size_t> empty;
    _cells.ForEachOccupied(_cells.KeyCount(), [&](std::size_t i, const glm::vec3&, const MapCell& cell) {
        if (cell.IsStartCell && !cell.BuildObject.Get()) empty.push_back(i);
    });
    for (std::size_t i : empty) _cells.Free(i);
}

std::string MapController::KeyPrefix() const { return CellKey::Prefix(_mapId, _locationId); }

// Only the cells changed since the last save are written again, while the store still holds
// what that save wrote (no key deleted since, the same prefix); otherwise every occupied cell.
void MapController::SaveMap() {
    engine::Settings& settings = GetHost().GetSettings();
    const std::string prefix = KeyPrefix();
    std::vector<std::size_t> changed;
    const bool listed = _cells.TakeChanges(changed) && _saved.done && _saved.removals == settings.Removals() &&
                        _saved.prefix == prefix;
    _saved = {true, settings.Removals(), prefix};
    if (listed) {
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        for (std::size_t i : changed)
            if (const MapCell* cell = _cells.CellAt(i); cell && cell->IsStartCell) {
                const glm::vec3 at = _cells.KeyAt(i);
                settings.SetInt(CellKey::Of(prefix, at.x, at.z), cell->Building->id);
            }
        settings.Flush();
        return;
    }
    // One buffer for every key. Cells come column by column, so the text up to the z
    // coordinate is written again only when x changes. A map none of whose keys are stored
    // (a new world's first save) adds each cell's key without looking it up: every cell has
    // a key of its own.
    const bool fresh = !settings.HasKeyWithPrefix(prefix);
    // A cell's key is the prefix and two coordinates of up to five characters.
    constexpr std::size_t kCoordinates = 11;
    settings.Reserve(settings.Count() + _cells.OccupiedAtMost(),
                     settings.KeyBytes() + _cells.OccupiedAtMost() * (prefix.size() + kCoordinates));
    std::string key = prefix;
    float columnX = 0;
    std::size_t columnLength = 0;
    _cells.ForEachOccupied(_cells.KeyCount(), [&](std::size_t, const glm::vec3& at, const MapCell& cell) {
        if (!cell.IsStartCell || cell.Building->id == kFixtureId) return;  // the scene makes its fixed pieces
        if (columnLength == 0 || at.x != columnX) {
            key.resize(prefix.size());
            CellKey::AppendCoordinate(key, at.x);
            key += '_';
            columnX = at.x;
            columnLength = key.size();
        }
        key.resize(columnLength);
        CellKey::AppendCoordinate(key, at.z);
        if (fresh) settings.AddNew(key, cell.Building->id);
        else settings.SetInt(key, cell.Building->id);
    });
    settings.Flush();
}

void MapController::LoadMap() {
    engine::Settings& settings = GetHost().GetSettings();
    _mapId = settings.GetInt("mapId", 0);
    _locationId = settings.GetInt("locationId", 0);
    const std::string prefix = KeyPrefix();
    // Only keys of the grid as laid out are read; forced placements may add keys (past an
    // edge), which come after and are not read. A world stores far fewer cells than it
    // has, so the stored keys are walked, not the cells, and placed in grid order.
    const std::size_t count = _cells.KeyCount();
    std::vector<std::pair<std::size_t, int>> saved;
    settings.ForEachWithPrefix(prefix, [&](std::string_view key, int value) {
        if (const auto index = SavedCellIndex(key, prefix.size(), count)) saved.emplace_back(*index, value);
    });
    std::sort(saved.begin(), saved.end());
    for (const auto& [index, value] : saved) {
        const glm::vec3 cell = _cells.KeyAt(index);
        if (value == -1) continue;
        if (value < 0 || std::size_t(value) >= _buildingComponents.size()) {
            GetLog().Line(GetHost().Describe(*this) + ": saved cell " + CellKey::Of(prefix, cell.x, cell.z) +
                          " names object number " + std::to_string(value) +
                          ", which the item database does not have; skipped");
            continue;
        }
        PlaceObject(cell, value, true);
    }
}

std::optional<std::size_t> MapController::SavedCellIndex(std::string_view key, std::size_t prefixLength,
                                                         std::size_t count) const {
    if (count == 0) return std::nullopt;
    const std::string_view coordinates = key.substr(prefixLength);
    const std::size_t separator = coordinates.find('_');
    if (separator == std::string_view::npos) return std::nullopt;
    float x = 0, z = 0;
    const std::string_view xs = coordinates.substr(0, separator), zs = coordinates.substr(separator + 1);
    const auto rx = std::from_chars(xs.data(), xs.data() + xs.size(), x);
    const auto rz = std::from_chars(zs.data(), zs.data() + zs.size(), z);
    if (rx.ec != std::errc() || rz.ec != std::errc()) return std::nullopt;
    const auto index = _cells.IndexOf({x, _cells.KeyAt(0).y, z});
    if (!index || *index >= count) return std::nullopt;
    // Only the key's own spelling counts, as when each cell's key is looked up. The prefix
    // matched already; a map's coordinates are short enough to be spelled within the string
    // itself, with no allocation for each of a restored world's hundred thousand keys.
    const glm::vec3 cell = _cells.KeyAt(*index);
    std::string spelled;
    CellKey::AppendCoordinate(spelled, cell.x);
    spelled += '_';
    CellKey::AppendCoordinate(spelled, cell.z);
    if (spelled != coordinates) return std::nullopt;
    return index;
}

engine::Routine MapController::DrawCells() {
    const std::size_t count = _cells.KeyCount();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 key = _cells.KeyAt(i);
        engine::DebugLines::Draw(GetHost(), key, key + glm::vec3(0, 1, 0), engine::Color::Green(), 1.0f);
    }
    co_await engine::EndOfFrame{};
}

std::size_t MapController::PlacedCount() const {
    std::size_t placed = 0;
    for (std::size_t i = 0; i < _cells.KeyCount(); ++i)
        if (const MapCell* c = _cells.CellAt(i); c && c->IsStartCell) ++placed;
    return placed;
}

}  // namespace Sim
