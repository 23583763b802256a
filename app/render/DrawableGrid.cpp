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
    const glm::vec4 sphere(centre, radius);
    if (_places[id].placed) {
        if (_places[id].cell == key) {
            ListOf(key)[_places[id].index].sphere = sphere;
            return;
        }
        Remove(id);
    }
    std::vector<Entry>& list = key == kWide ? _wide : _cells[key];
    _places[id] = {key, std::uint32_t(list.size()), true};
    list.push_back({sphere, id});
    ++_size;
}

void DrawableGrid::Remove(std::uint32_t id) {
    if (id >= _places.size() || !_places[id].placed) return;
    Spot& place = _places[id];
    std::vector<Entry>& list = ListOf(place.cell);
    // The last of the cell takes the place that came free.
    const Entry last = list.back();
    list[place.index] = last;
    _places[last.id].index = place.index;
    // An emptied cell stays: what walks about comes back, and its list is then ready.
    list.pop_back();
    place.placed = false;
    --_size;
}

std::vector<DrawableGrid::Entry>& DrawableGrid::ListOf(CellKey key) { return key == kWide ? _wide : _cells.at(key); }

void DrawableGrid::Clear() {
    _cells.clear();
    _wide.clear();
    _places.clear();
    _size = 0;
}

}  // namespace app
