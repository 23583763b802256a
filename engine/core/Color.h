#pragma once

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// Hue, saturation and value in [0, 1] (hue wraps) to an opaque RGB colour.
Color HsvToRgb(float h, float s, float v);

}  // namespace engine
