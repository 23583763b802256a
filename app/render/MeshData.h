#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace app {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A triangle mesh on the CPU side. Triangles wind so that (b - a) x (c - a) points out of
// the surface; the renderer sets its front-face rule to match.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Centre and radius of a sphere around every vertex, for culling.
    glm::vec3 BoundsCentre() const;
    float BoundsRadius() const;
};

}  // namespace app
