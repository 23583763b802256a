/*
 * Builds a Bullet sphere from the radius and the object's scale, and reports a bad radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const float factor = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Radius 0.5 at scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(radius * factor, 1e-4f));
}

std::string SphereCollider::Problem() const {
    // The negated test also catches NaN.
    if (!(radius > 0)) return "radius must be above 0";
    return {};
}

}  // namespace engine
