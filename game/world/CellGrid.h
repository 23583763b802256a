#pragma once
#include <cstddef>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "game/world/MapCell.h"

namespace Sim {

// The map's cells: a map from an exact position to a cell record, keeping its keys in the
// order they were first inserted. Laid out, it holds the rectangle of whole positions in
// grid order (x ascending, then z), kept densely with no key stored at all; keys stored
// later outside the rectangle (forced placements) follow in insertion order. Every key has
// the grid's height as its y. A key is addressed by its index in that order, so a walk can
// take the key count when it starts and see exactly the keys that existed then.
class CellGrid {
public:
    // Removes every key, then holds width x depth free cells from (x0, y, z0).
    void Layout(float x0, float y, float z0, int width, int depth);

    std::size_t KeyCount() const { return _dense.size() + _extra.size(); }
    glm::vec3 KeyAt(std::size_t index) const;
    // The record of the key at index; null when the cell is free. Valid until the next Store.
    const MapCell* CellAt(std::size_t index) const;
    // Calls visit(index, key, record) for every occupied cell among the first count keys, in
    // order. The grid must not change during the walk. The rectangle's occupied cells are
    // found through a bit per cell, so a walk costs the words of the bitmap and the occupied
    // cells, not a look at every cell.
    template <class F>
    void ForEachOccupied(std::size_t count, F&& visit) const {
        const std::size_t dense = std::min(count, _dense.size());
        std::size_t columnEnd = std::size_t(_depth), columnStart = 0;
        int x = 0;
        for (std::size_t w = 0; w * 64 < dense; ++w)
            for (std::uint64_t bits = _occupied[w]; bits; bits &= bits - 1) {
                const std::size_t i = w * 64 + std::size_t(std::countr_zero(bits));
                if (i >= dense) break;
                while (i >= columnEnd) {  // the cells come column by column: x only grows
                    ++x;
                    columnStart = columnEnd;
                    columnEnd += std::size_t(_depth);
                }
                visit(i, glm::vec3(_x0 + float(x), _y, _z0 + float(i - columnStart)), _records[_dense[i] - 1]);
            }
        for (std::size_t i = _dense.size(); i < count; ++i)
            if (const Extra& extra = _extra[i - _dense.size()]; extra.slot) visit(i, extra.key, _records[extra.slot - 1]);
    }
    // The index of the key, compared exactly; nothing when it is no key.
    std::optional<std::size_t> IndexOf(const glm::vec3& key) const;
    bool Contains(const glm::vec3& key) const { return IndexOf(key).has_value(); }
    // The record of that key; null when it is no key or free.
    const MapCell* Find(const glm::vec3& key) const;

    // Stores the record under the key, inserting the key at the end when it is new.
    void Store(const glm::vec3& key, const MapCell& cell);
    // Makes the cell of the key at index free.
    void Free(std::size_t index);

    // The keys whose cells were stored or freed since the last call, in no order and perhaps
    // repeated; false when there were too many to list (or the grid was laid out anew), so
    // that every key counts as changed.
    bool TakeChanges(std::vector<std::size_t>& out);

    // The key nearest to the point in straight-line distance, strictly closer than limit;
    // among keys at the same distance the first in order. Nothing when none is that close.
    std::optional<glm::vec3> Nearest(const glm::vec3& point, float limit) const;

    std::size_t DenseCount() const { return _dense.size(); }
    // No more cells than this are occupied (records of freed cells are kept for reuse).
    std::size_t OccupiedAtMost() const { return _records.size(); }
    int Width() const { return _width; }
    int Depth() const { return _depth; }

private:
    // A cell is the number of its record plus one, 0 when free: an empty cell of a
    // 1024 x 1024 world costs 4 bytes, and the grid stays small enough for the caches.
    using Slot = std::uint32_t;
    struct Extra {
        glm::vec3 key;
        Slot slot;
    };
    struct KeyHash {
        std::size_t operator()(const glm::vec3& k) const;
    };
    struct KeyEqual {
        bool operator()(const glm::vec3& a, const glm::vec3& b) const { return a == b; }
    };
    std::optional<std::size_t> DenseIndex(const glm::vec3& key) const;
    Slot& SlotAt(std::size_t index) { return index < _dense.size() ? _dense[index] : _extra[index - _dense.size()].slot; }
    Slot SlotAt(std::size_t index) const { return index < _dense.size() ? _dense[index] : _extra[index - _dense.size()].slot; }
    void Put(Slot& slot, const MapCell& cell);
    void Mark(std::size_t denseIndex, bool occupied);
    void NoteChange(std::size_t index);

    float _x0 = 0, _y = 0, _z0 = 0;
    int _width = 0, _depth = 0;
    std::vector<Slot> _dense;  // index i * depth + k: the key (x0 + i, y, z0 + k)
    std::vector<std::uint64_t> _occupied;  // a bit per cell of _dense, set when it has a record
    std::vector<Extra> _extra;
    std::vector<MapCell> _records;
    std::vector<Slot> _unusedRecords;
    std::vector<std::size_t> _changed;
    bool _changesLost = true;  // more changes than _changed may hold, or a new layout
    std::unordered_map<glm::vec3, std::size_t, KeyHash, KeyEqual> _extraIndex;
};

}  // namespace Sim
