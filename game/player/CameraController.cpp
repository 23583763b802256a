#include "game/player/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Host.h"
#include "game/player/ViewBlockers.h"

namespace Sim {

namespace {
// How fast the camera closes in: 15 × frame time of the gap per frame.
constexpr float kFollowRate = 15.0f;
// Below this length or this sine of the angle the spherical form loses its precision.
constexpr float kTiny = 1e-6f;
// One full step of "CameraZoom" changes the distance by this part; Q and E turn this many
// degrees a second; a right-button drag this many degrees a pixel; one of "CameraTurn" this many.
constexpr float kZoomStep = 0.15f;
constexpr float kKeyTurn = 90.0f;
constexpr float kDragTurn = 0.3f;
constexpr float kAxisTurn = 20.0f;
// Where on the player the camera looks for what hides it: about the chest.
constexpr float kChest = 1.0f;
}  // namespace

void CameraController::Declare(engine::Declaration<CameraController>& d) {
    d.Field("followTarget", &CameraController::followTarget)
        .Field("minY", &CameraController::minY)
        .Field("minZ", &CameraController::minZ)
        .Field("minDistance", &CameraController::minDistance)
        .Field("maxDistance", &CameraController::maxDistance)
        .State("_distance", [](const CameraController& c) { return engine::Json(c._distance); })
        .State("_yaw", [](const CameraController& c) { return engine::Json(c._yaw); });
}

void CameraController::OnCreate() {
    _placement = Object().Rotation();
    maxDistance = std::clamp(maxDistance, 0.1f, kReach);
    minDistance = std::clamp(minDistance, 0.1f, maxDistance);
    _distance = std::clamp(glm::length(glm::vec3(0, minY, minZ)), minDistance, maxDistance);
}

glm::vec3 CameraController::Goal(const glm::vec3& p) const {
    const glm::vec3 behind(0, minY, -minZ);
    const float length = glm::length(behind);
    // The scene's offset, turned by the yaw and set to the steered distance; with neither
    // steered, exactly the offset.
    const glm::vec3 direction = length > kTiny ? behind / length : glm::vec3(0, 1, 0);
    const float distance = _distance > 0 ? _distance : length;
    return p + glm::angleAxis(glm::radians(_yaw), glm::vec3(0, 1, 0)) * direction * distance;
}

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

void CameraController::Steer() {
    const engine::Input& in = GetHost().GetInput();
    const float dt = GetTime().deltaTime;
    // Over the interface the wheel is the interface's (a list scrolls); a pinch is still the
    // camera's, wherever the fingers are.
    float zoom = in.GetAxis("CameraZoom");
    if (in.PointerOverInterface()) zoom -= in.GetAxis("Scroll");
    _distance = std::clamp(_distance * (1 - kZoomStep * zoom), minDistance, maxDistance);
    float turn = in.GetAxis("CameraTurn") * kAxisTurn;
    if (in.GetKey(engine::Key::Q)) turn -= kKeyTurn * dt;
    if (in.GetKey(engine::Key::E)) turn += kKeyTurn * dt;
    const float x = in.PointerPosition().x;
    if (in.GetPointerButton(1) && !in.PointerOverInterface()) {
        if (_dragging) turn += (x - _dragFrom) * kDragTurn;
        _dragging = true;
        _dragFrom = x;
    } else {
        _dragging = false;
    }
    _yaw = std::remainder(_yaw + turn, 360.0f);
}

void CameraController::OnAfterFrame() {
    const engine::GameObject& target = engine::Require(followTarget, "followTarget");
    if (_distance <= 0) OnCreate();
    Steer();
    const glm::vec3 goal = Goal(target.Position());
    const float f = std::clamp(kFollowRate * GetTime().deltaTime, 0.0f, 1.0f);
    Object().SetPosition(Slerp(Object().Position(), goal, f));
    // Unturned, the camera keeps the turn scene data gave it, to the bit.
    if (_yaw != _shownYaw) Object().SetRotation(glm::angleAxis(glm::radians(_yaw), glm::vec3(0, 1, 0)) * _placement);
    _shownYaw = _yaw;
    FadeOccluders(target.Position() + glm::vec3(0, kChest, 0));
}

// Whatever stands between the camera and the player fades; what no longer does comes back.
void CameraController::FadeOccluders(const glm::vec3& target) {
    std::vector<engine::ObjectRef> now = ViewBlockers::Between(GetHost(), Object().Position(), target, followTarget.Get());
    for (const engine::ObjectRef& old : _faded)
        if (engine::GameObject* o = old.Get(); o && std::find(now.begin(), now.end(), old) == now.end()) SetAlpha(*o, 1);
    for (const engine::ObjectRef& ref : now) SetAlpha(*ref.Get(), kOccluderAlpha);
    _faded = std::move(now);
}

void CameraController::SetAlpha(engine::GameObject& object, float alpha) {
    std::vector<engine::MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* r : renderers) r->SetAlpha(alpha);
}

}  // namespace Sim
