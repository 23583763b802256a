#include "app/render/DrawableGrid.h"

#include <algorithm>
#include <cmath>

namespace app {

std::int32_t DrawableGrid::CellOf(float v) {
    // Far outside any map, but kept finite and in range so a stray position stays harmless.
    constexpr float kFar = 1e8f;
    return std::int32_t(std::floor(std::clamp(v, -kFar, kFar) / kCell));
}

void DrawableGrid::Place(std::uint32_t id, const glm::vec3& centre, float radius) {
    const bool wide = !(radius <= kCell) || !std::isfinite(centre.x) || !std::isfinite(centre.z);
    const CellKey key = wide ? kWide : KeyOf(CellOf(centre.x), CellOf(centre.z));
    if (id >= _places.size()) _places.resize(id + 1);
    if (_places[id].placed) {
        if (_places[id].cell == key) return;
        Remove(id);
    }
    std::vector<std::uint32_t>& list = key == kWide ? _wide : _cells[key];
    _places[id] = {key, std::uint32_t(list.size()), true};
    list.push_back(id);
    ++_size;
}

void DrawableGrid::Remove(std::uint32_t id) {
    if (id >= _places.size() || !_places[id].placed) return;
    Spot& place = _places[id];
    const auto cell = place.cell == kWide ? _cells.end() : _cells.find(place.cell);
    std::vector<std::uint32_t>& list = place.cell == kWide ? _wide : cell->second;
    // The last of the cell takes the place that came free.
    const std::uint32_t last = list.back();
    list[place.index] = last;
    _places[last].index = place.index;
    // An emptied cell stays: what walks about comes back, and its list is then ready.
    list.pop_back();
    place.placed = false;
    --_size;
}

void DrawableGrid::Clear() {
    _cells.clear();
    _wide.clear();
    _places.clear();
    _size = 0;
}

}  // namespace app
