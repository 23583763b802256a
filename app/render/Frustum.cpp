#include "app/render/Frustum.h"

#include <glm/geometric.hpp>

namespace app {

Frustum::Frustum(const glm::mat4& m) {
    // Row i of the matrix; glm stores columns, so gather the i-th element of each.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    _planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : _planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : _planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace app
