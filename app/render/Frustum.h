#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace app {

// The six planes of a camera's view volume, taken from its view-projection matrix (OpenGL
// clip space, -w <= z <= w), each normalised and facing inwards.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane.
    bool Intersects(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes;
};

}  // namespace app
