/*
 * Makes Bullet's box from full edge lengths and names a size that makes no box.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Degenerate scales still make a shape Bullet can handle.
constexpr float kSmallest = 1e-4f;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet wants half extents, and a mirrored scale must not turn them negative: size 2 at scale
    // -3 gives 3.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kSmallest));
    return std::make_unique<btBoxShape>(ToBullet(half));
}

std::string BoxCollider::Problem() const {
    // Written as a negation so that NaN is refused too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return "size must be above 0 on every axis";
    return {};
}

}  // namespace engine
