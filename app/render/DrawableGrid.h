#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace app {

// Numbered things by where they stand on the ground: a loose uniform grid over x and z, each
// thing in the cell of its bounding sphere's centre, so a query of a stretch of ground looks
// only at the cells under it. Things wider than a cell sit in a list of their own that every
// query returns. Only cells that hold something take memory, so the map's size costs nothing.
class DrawableGrid {
public:
    // A thing's radius may reach this far past its cell; wider ones are in the list of all.
    static constexpr float kCell = 16;

    // Puts id (a number the caller hands out, small and dense) at its sphere; an id already
    // in moves.
    void Place(std::uint32_t id, const glm::vec3& centre, float radius);
    void Remove(std::uint32_t id);
    void Clear();
    std::size_t Size() const { return _size; }

    // visit(id, sphere) for every id whose sphere may reach over the rectangle lo to hi on x
    // and z (and some more); the sphere is (centre, radius).
    template <class F>
    void Query(glm::vec2 lo, glm::vec2 hi, F&& visit) const;

private:
    using CellKey = std::uint64_t;
    static constexpr CellKey kWide = ~CellKey(0);
    static std::int32_t CellOf(float v);
    static CellKey KeyOf(std::int32_t x, std::int32_t z) {
        return CellKey(std::uint32_t(x)) << 32 | std::uint32_t(z);
    }
    struct Spot {
        CellKey cell = 0;
        std::uint32_t index = 0;  // in the cell's list
        bool placed = false;
    };
    // The sphere beside the id, so a query reads each cell's list straight through.
    struct Entry {
        glm::vec4 sphere;
        std::uint32_t id;
    };
    std::vector<Entry>& ListOf(CellKey key);
    std::unordered_map<CellKey, std::vector<Entry>> _cells;
    std::vector<Entry> _wide;
    std::vector<Spot> _places;  // by id
    std::size_t _size = 0;
};

template <class F>
void DrawableGrid::Query(glm::vec2 lo, glm::vec2 hi, F&& visit) const {
    for (const Entry& e : _wide) visit(e.id, e.sphere);
    if (_cells.empty()) return;
    // A sphere reaches at most one cell's width past its own cell.
    const std::int32_t x0 = CellOf(lo.x - kCell), x1 = CellOf(hi.x + kCell);
    const std::int32_t z0 = CellOf(lo.y - kCell), z1 = CellOf(hi.y + kCell);
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t z = z0; z <= z1; ++z) {
            const auto it = _cells.find(KeyOf(x, z));
            if (it != _cells.end())
                for (const Entry& e : it->second) visit(e.id, e.sphere);
        }
}

}  // namespace app
