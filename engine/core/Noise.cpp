#include "engine/core/Noise.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

namespace engine {

float PerlinNoise(float x, float y) {
    // glm's classic Perlin noise lies in about [-1, 1]; games expect a value in [0, 1].
    const float n = glm::perlin(glm::vec2(x, y));
    return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace engine
