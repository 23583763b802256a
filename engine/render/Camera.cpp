/*
 * Maps between screen pixels and world space for a perspective camera. Both directions take the
 * surface size from the host's Screen and share the same half-angle tangent and aspect, so they
 * undo each other. OnCreate repairs loaded values before use.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/Host.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr float kMinFov = 1, kMaxFov = 179;
}

void Camera::Declare(Declaration<Camera>& d) {
    d.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

void Camera::OnCreate() {
    // Values a projection cannot use are brought into range, with one line.
    if (fieldOfView < kMinFov || fieldOfView > kMaxFov) {
        GetLog().Line(GetHost().Describe(*this) + ": fieldOfView " + std::to_string(fieldOfView) +
                      " is outside 1 to 179 degrees; clamped");
        fieldOfView = std::clamp(fieldOfView, kMinFov, kMaxFov);
    }
    // Negated comparisons make NaN fail too. Both planes are replaced together, so a valid one is
    // lost with its partner.
    if (!(nearClipPlane > 0) || !(farClipPlane > nearClipPlane)) {
        GetLog().Line(GetHost().Describe(*this) + ": clip planes need 0 < near < far; using 0.3 and 1000");
        nearClipPlane = 0.3f;
        farClipPlane = 1000;
    }
}

Camera* Camera::Main(const Host& host) { return host.FindComponent<Camera>(); }

glm::vec2 Camera::PixelSize() const {
    const Screen* screen = Screen::Of(GetHost());
    return screen ? glm::vec2(screen->Width(), screen->Height()) : glm::vec2(1280, 720);
}

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    return size.x / size.y;
}

// Clamped again because the field is public and may change after OnCreate.
float Camera::TanHalfFov() const { return std::tan(glm::radians(std::clamp(fieldOfView, kMinFov, kMaxFov)) * 0.5f); }

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 size = PixelSize();
    // Pixels become -1 to 1: on a 1280 x 720 screen, (640, 360) gives (0, 0) and (1280, 720) gives
    // (1, 1).
    const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    const float t = TanHalfFov();
    // The point on the plane one unit ahead, in the camera's own axes.
    const glm::vec3 local(ndc.x * t * Aspect(), ndc.y * t, 1.0f);
    const GameObject& o = Object();
    Ray ray;
    // Scaled before normalizing: local.z is 1, so the origin lies at depth nearClipPlane across
    // the whole screen.
    ray.origin = o.Position() + o.Rotation() * (local * nearClipPlane);
    ray.direction = glm::normalize(o.Rotation() * local);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const GameObject& o = Object();
    const glm::vec3 local = glm::inverse(o.Rotation()) * (world - o.Position());
    const glm::vec2 size = PixelSize();
    const float t = TanHalfFov();
    // Avoids dividing by zero beside the camera; the returned depth stays the real local.z,
    // negative for points behind.
    const float z = local.z != 0 ? local.z : 1e-6f;
    const glm::vec2 ndc(local.x / (z * t * Aspect()), local.y / (z * t));
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, local.z};
}

}  // namespace engine
