#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/render/Primitives.h"

namespace app {

// What one frame draws, gathered from the scene by SceneCollector and handed to the
// Renderer, so drawing never walks game objects itself.
struct CameraView {
    glm::vec3 position{0, 8, -12};
    glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
};

struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.4f, 0.8f, -0.3f));  // towards the sun
    glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
    glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};
    glm::vec3 skyTop{0.22f, 0.45f, 0.85f};
    glm::vec3 skyHorizon{0.70f, 0.82f, 0.95f};
    glm::vec3 skyBottom{0.58f, 0.66f, 0.72f};
};

struct DrawItem {
    Primitive mesh = Primitive::Cube;
    std::uint32_t texture = 0;  // TextureLibrary id; 0 is plain white
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
};

struct DebugLine {
    glm::vec3 from, to;
    glm::vec4 color{1.0f};
};

struct FrameScene {
    CameraView camera;
    Lighting lighting;
    std::vector<DrawItem> items;
    std::size_t culled = 0;  // items left out while gathering, as the camera cannot see them (and switched-off ones away from the view)
    std::vector<DebugLine> lines;

    void Clear() {
        items.clear();
        culled = 0;
        lines.clear();
    }
};

}  // namespace app
