#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Declaration.h"
#include "game/world/BuildController.h"

namespace Sim {

// Keeps the camera above and behind the player: after every frame's updates it closes a
// frame-rate-dependent part of the way to its goal. The player steers it: the wheel or a
// pinch ("CameraZoom") brings it nearer or farther, Q and E, a drag with the right button
// or a two-finger twist ("CameraTurn") turn it around the player. It never goes farther
// from the player than build mode's pointer ray reaches, so the ground around the player
// can always be pointed at. Whatever stands between the camera and the player fades.
class CameraController : public engine::Component {
    HOMESTEAD_COMPONENT(CameraController)
public:
    static void Declare(engine::Declaration<CameraController>& d);

    // How far the camera may stand from the target, whatever places, zooms or turns it. Build
    // mode's pointer ray reaches 6 units: beyond MaxDistance the ground around the character's
    // feet falls out of its reach; nearer than MinDistance the character fills the view.
    static constexpr float MinDistance = 2.5f;
    static constexpr float MaxDistance = 5.0f;
    // The farthest the camera may be from the player: a little short of the pointer ray's
    // length, so a ray through the player's feet still meets the ground.
    static constexpr float kReach = BuildController::kMaxRayLength - 0.4f;
    static constexpr float kOccluderAlpha = 0.3f;

    engine::ObjectRef followTarget;
    float minY = 0.9f;  // height above the target
    float minZ = 1.5f;  // distance behind the target, along world -z
    float minDistance = 1.5f;
    float maxDistance = kReach;  // never beyond kReach, whatever scene data says

    // The point the camera heads for when the target stands at targetPosition.
    glm::vec3 Goal(const glm::vec3& targetPosition) const;
    // Spherical interpolation of two vectors from the origin: the direction turns by the
    // fraction t of the angle between them, the length goes linearly. Near-zero vectors and
    // (almost) parallel or opposite directions fall back to the straight line.
    static glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t);

    float Distance() const { return _distance; }
    float Yaw() const { return _yaw; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    void Steer();
    void FadeOccluders(const glm::vec3& target);
    static void SetAlpha(engine::GameObject& object, float alpha);

    glm::quat _placement{1, 0, 0, 0};  // the camera's own turn, from scene data
    float _distance = 0;               // from the target; 0 until created
    float _yaw = 0;                    // degrees around the target, clockwise from above
    float _shownYaw = 0;               // the yaw the camera's rotation shows
    float _dragFrom = 0;               // the pointer's x when the right-button drag last moved
    bool _dragging = false;
    std::vector<engine::ObjectRef> _faded;
};

}  // namespace Sim
