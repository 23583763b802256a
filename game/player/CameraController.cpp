#include "game/player/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"

namespace Sim {

namespace {
// How fast the camera closes in: 15 × frame time of the gap per frame.
constexpr float kFollowRate = 15.0f;
// Below this length or this sine of the angle the spherical form loses its precision.
constexpr float kTiny = 1e-6f;
}  // namespace

void CameraController::Declare(engine::Declaration<CameraController>& d) {
    d.Field("followTarget", &CameraController::followTarget)
        .Field("minY", &CameraController::minY)
        .Field("minZ", &CameraController::minZ);
}

glm::vec3 CameraController::Goal(const glm::vec3& p) const { return {p.x, p.y + minY, p.z - minZ}; }

glm::vec3 CameraController::Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const glm::vec3 straight = from + (to - from) * t;
    const float la = glm::length(from), lb = glm::length(to);
    if (la < kTiny || lb < kTiny) return straight;
    const glm::vec3 ua = from / la, ub = to / lb;
    const float sine = glm::length(glm::cross(ua, ub));
    if (sine < kTiny) return straight;  // same or opposite directions: no single turning axis
    const float angle = std::atan2(sine, glm::dot(ua, ub));
    const glm::vec3 direction = (std::sin((1 - t) * angle) * ua + std::sin(t * angle) * ub) / std::sin(angle);
    return direction * (la + (lb - la) * t);
}

void CameraController::OnAfterFrame() {
    const engine::GameObject& target = engine::Require(followTarget, "followTarget");
    const glm::vec3 goal = Goal(target.Position());
    const float f = std::clamp(kFollowRate * GetTime().deltaTime, 0.0f, 1.0f);
    Object().SetPosition(Slerp(Object().Position(), goal, f));
}

}  // namespace Sim
