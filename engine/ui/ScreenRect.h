#pragma once
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// A rectangle on the screen in pixels: (0, 0) the bottom-left corner, y growing upwards,
// the same space as the pointer's position and the camera's screen points.
struct ScreenRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges on the minimum side are inside, those on the maximum side outside, so two
    // rectangles that share an edge never both claim a point on it.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The part two rectangles share; an empty one (size 0) where they do not meet.
inline ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    return {lo, glm::max(hi - lo, glm::vec2(0))};
}

// Whether two rectangles share any area (touching edges do not).
inline bool Meet(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect both = Overlap(a, b);
    return both.size.x > 0 && both.size.y > 0;
}

// Where an object of the interface lies and how large a canvas unit is there. `placed` is
// false for objects outside any layout (no rectangle of their own).
struct UiPlacement {
    ScreenRect rect;
    float scale = 1;
    bool placed = false;
};

}  // namespace engine
