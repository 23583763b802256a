#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/GameObject.h"

namespace app {

// Translation times rotation times scale, written out: the same numbers as the three
// products, without the multiplications by zero that every frame would spend on each object.
inline glm::mat4 LocalMatrix(const engine::GameObject& o) {
    const glm::mat3 r = glm::mat3_cast(o.LocalRotation());
    const glm::vec3& s = o.LocalScale();
    return {glm::vec4(r[0] * s.x, 0), glm::vec4(r[1] * s.y, 0), glm::vec4(r[2] * s.z, 0), glm::vec4(o.LocalPosition(), 1)};
}

// a times b where both end in the row (0, 0, 0, 1), as every object's and model part's matrix
// does: the full product's terms less those multiplied by that row's zeros.
inline glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int j = 0; j < 3; ++j) r[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
    r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return r;
}

}  // namespace app
