#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/ObjectRef.h"

namespace engine {

// The nearest collider a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0;      // from the ray's origin to point
    ObjectRef object;        // the object whose collider was hit
};

}  // namespace engine
