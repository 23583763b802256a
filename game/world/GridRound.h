#pragma once
#include <cmath>

namespace Sim {

// The map's rounding of a coordinate or a footprint size: to the nearest whole number, a
// value exactly halfway to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline float GridRound(float v) { return std::nearbyint(v); }

}  // namespace Sim
