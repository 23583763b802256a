#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace platform {

// What the drawing reads of the sky for one time of day: the gradients' colours, the sun and
// the ambient light. Recomputed by SkyRenderer::Apply.
struct SkyLighting {
    float timeOfDay = 0;
    std::vector<std::pair<std::string, engine::Color>> colors;  // per group of the active profile
    glm::vec3 sunDirection{0, 1, 0};                            // unit vector towards the sun
    float sunIntensity = 0;                                     // 0 below the horizon, 1 at full day
    engine::Color sunColor;
    engine::Color ambientColor;

    // The colour of the named group; white when the active profile has no such group.
    engine::Color Color(std::string_view group) const {
        for (const auto& [name, c] : colors)
            if (name == group) return c;
        return engine::Color::White();
    }
};

}  // namespace platform
