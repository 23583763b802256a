#pragma once

namespace engine {

// 2D Perlin noise with values from about 0 to 1 (0.5 on every whole-number lattice point).
float PerlinNoise(float x, float y);

}  // namespace engine
