#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Declaration.h"

namespace Sim {

// Keeps the camera above and behind the player: after every frame's updates it closes a
// frame-rate-dependent part of the way to its goal, never turning the camera.
class CameraController : public engine::Component {
    HOMESTEAD_COMPONENT(CameraController)
public:
    static void Declare(engine::Declaration<CameraController>& d);

    // How far the camera may stand from the target, whatever places, zooms or turns it. Build
    // mode's pointer ray reaches 6 units: beyond MaxDistance the ground around the character's
    // feet falls out of its reach; nearer than MinDistance the character fills the view.
    static constexpr float MinDistance = 2.5f;
    static constexpr float MaxDistance = 5.0f;

    engine::ObjectRef followTarget;
    float minY = 0.9f;  // height above the target
    float minZ = 1.5f;  // distance behind the target, along world -z

    // The point the camera heads for when the target stands at targetPosition.
    glm::vec3 Goal(const glm::vec3& targetPosition) const;
    // Spherical interpolation of two vectors from the origin: the direction turns by the
    // fraction t of the angle between them, the length goes linearly. Near-zero vectors and
    // (almost) parallel or opposite directions fall back to the straight line.
    static glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t);

    void OnAfterFrame() override;
};

}  // namespace Sim
