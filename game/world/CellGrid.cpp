#include "game/world/CellGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace Sim {


void CellGrid::Layout(float x0, float y, float z0, int width, int depth) {
    _x0 = x0;
    _y = y;
    _z0 = z0;
    _width = std::max(width, 0);
    _depth = std::max(depth, 0);
    _dense.assign(std::size_t(_width) * std::size_t(_depth), 0);
    _occupied.assign((_dense.size() + 63) / 64, 0);
    _extra.clear();
    _records.clear();
    // Room for a record in every cell of the grid, as address space until it is written: a
    // generated world fills a fifth of its cells in one go, and a list doubling as it fills
    // copies and faults in a fresh block each time.
    _records.reserve(_dense.size());
    _unusedRecords.clear();
    _extraIndex.clear();
    _changed.clear();
    _changesLost = true;
}

// Past an eighth of the keys, a list of changes is no cheaper than a walk over every key.
void CellGrid::NoteChange(std::size_t index) {
    if (_changesLost) return;
    if (_changed.size() >= KeyCount() / 8 + 64) {
        _changesLost = true;
        _changed = {};
        return;
    }
    _changed.push_back(index);
}

bool CellGrid::TakeChanges(std::vector<std::size_t>& out) {
    out.swap(_changed);
    _changed.clear();
    return !std::exchange(_changesLost, false);
}

std::size_t CellGrid::KeyHash::operator()(const glm::vec3& k) const {
    // Equal floats must hash alike: +0 and -0 are one key.
    auto bits = [](float v) { return std::size_t(std::bit_cast<std::uint32_t>(v == 0 ? 0.0f : v)); };
    return bits(k.x) * 0x9e3779b97f4a7c15ULL ^ bits(k.y) * 0xc2b2ae3d27d4eb4fULL ^ bits(k.z);
}

std::optional<std::size_t> CellGrid::DenseIndex(const glm::vec3& key) const {
    if (key.y != _y || _dense.empty()) return std::nullopt;
    const float di = key.x - _x0, dk = key.z - _z0;
    if (!(di >= 0 && dk >= 0 && di < float(_width) && dk < float(_depth))) return std::nullopt;
    const int i = int(di), k = int(dk);
    // Keys are whole steps from the corner; anything between them is no key.
    if (_x0 + float(i) != key.x || _z0 + float(k) != key.z) return std::nullopt;
    return std::size_t(i) * std::size_t(_depth) + std::size_t(k);
}

glm::vec3 CellGrid::KeyAt(std::size_t index) const {
    if (index < _dense.size()) {
        const auto i = index / std::size_t(_depth), k = index % std::size_t(_depth);
        return {_x0 + float(i), _y, _z0 + float(k)};
    }
    return _extra[index - _dense.size()].key;
}

const MapCell* CellGrid::CellAt(std::size_t index) const {
    const Slot slot = SlotAt(index);
    return slot ? &_records[slot - 1] : nullptr;
}

std::optional<std::size_t> CellGrid::IndexOf(const glm::vec3& key) const {
    if (auto d = DenseIndex(key)) return d;
    if (_extra.empty()) return std::nullopt;
    auto it = _extraIndex.find(key);
    if (it == _extraIndex.end()) return std::nullopt;
    return _dense.size() + it->second;
}

const MapCell* CellGrid::Find(const glm::vec3& key) const {
    const auto index = IndexOf(key);
    return index ? CellAt(*index) : nullptr;
}

void CellGrid::Put(Slot& slot, const MapCell& cell) {
    if (!cell.IsOccupied()) {
        if (slot) _unusedRecords.push_back(slot);
        slot = 0;
        return;
    }
    if (slot) {
        _records[slot - 1] = cell;
    } else if (!_unusedRecords.empty()) {
        slot = _unusedRecords.back();
        _unusedRecords.pop_back();
        _records[slot - 1] = cell;
    } else {
        _records.push_back(cell);
        slot = Slot(_records.size());
    }
}

void CellGrid::Mark(std::size_t denseIndex, bool occupied) {
    std::uint64_t& word = _occupied[denseIndex / 64];
    const std::uint64_t bit = std::uint64_t(1) << (denseIndex % 64);
    word = occupied ? word | bit : word & ~bit;
}

void CellGrid::Store(const glm::vec3& key, const MapCell& cell) {
    if (auto d = DenseIndex(key)) {
        Put(_dense[*d], cell);
        Mark(*d, _dense[*d] != 0);
        NoteChange(*d);
        return;
    }
    auto [it, inserted] = _extraIndex.try_emplace(key, _extra.size());
    if (inserted) _extra.push_back({key, 0});
    Put(_extra[it->second].slot, cell);
    NoteChange(_dense.size() + it->second);
}

void CellGrid::Free(std::size_t index) {
    Put(SlotAt(index), MapCell());
    if (index < _dense.size()) Mark(index, false);
    NoteChange(index);
}

std::optional<glm::vec3> CellGrid::Nearest(const glm::vec3& point, float limit) const {
    std::optional<glm::vec3> best;
    float bestDistance = limit;
    // In the rectangle, the nearest key (a half rounds down: the smaller key comes first) is the point clamped into it: it is closest along
    // each axis at once, and the distance cannot fall when an axis's gap grows, so no other
    // key of the rectangle is nearer (and the rectangle's keys come first in order).
    if (!_dense.empty()) {
        const float x = std::clamp(std::ceil(point.x - 0.5f), _x0, _x0 + float(_width - 1));
        const float z = std::clamp(std::ceil(point.z - 0.5f), _z0, _z0 + float(_depth - 1));
        const glm::vec3 key(x, _y, z);
        if (const float d = glm::distance(key, point); d < bestDistance) {
            best = key;
            bestDistance = d;
        }
    }
    for (const Extra& e : _extra)
        if (const float d = glm::distance(e.key, point); d < bestDistance) {
            best = e.key;
            bestDistance = d;
        }
    return best;
}

}  // namespace Sim
