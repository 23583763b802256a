/*
 * Converts a hue to RGB by finding its sixth of the colour circle and blending within it.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color HsvToRgb(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    // Only the fraction counts: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    const float sector = h * 6.0f;
    // A tiny negative hue can round to 1 above and give sector 6, which is held in the last case.
    const int i = std::min(int(sector), 5);
    const float f = sector - float(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace engine
