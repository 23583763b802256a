/*
 * Makes a Bullet capsule along the chosen axis from a scaled radius and whole height, and names
 * dimensions that make none.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float along = s[direction];
    // The caps stay round, so the larger of the two cross scales sets the radius; direction 1
    // compares axes 2 and 0.
    const float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    const float r = std::max(radius * across, 1e-4f);
    // Bullet measures the straight part only; a height below two radii leaves a sphere.
    const float straight = std::max(height * along - 2 * r, 0.0f);
    switch (direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

std::string CapsuleCollider::Problem() const {
    if (!(radius > 0)) return "radius must be above 0";
    if (!(height >= 0)) return "height must not be below 0";
    // MakeShape indexes the scale with direction, so other values must be stopped before it runs.
    if (direction < 0 || direction > 2) return "direction must be 0 (x), 1 (y) or 2 (z)";
    return {};
}

}  // namespace engine
