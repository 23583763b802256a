/*
 * Makes a hanging pickup drop: OnStart starts Fall when hangSeconds is 0 or more; Fall waits,
 * takes the landing height from GroundBelow, then lowers the object frame by frame. _fallen turns
 * true only once it rests.
 */
#include "game/items/Pickup.h"

#include "engine/scene/Host.h"
#include "engine/physics/PhysicsWorld.h"

namespace Sim {

namespace {
constexpr std::uint32_t kGroundLayer = 1u << 10;
constexpr float kGravity = 9.81f;
constexpr float kRayStart = 50;  // above anything a crop can hang from
}  // namespace

void Pickup::Declare(engine::Declaration<Pickup>& d) {
    d.Field("item", &Pickup::item)
        .Field("amount", &Pickup::amount)
        .Field("hangSeconds", &Pickup::hangSeconds)
        .Field("restHeight", &Pickup::restHeight)
        .State("_fallen", &Pickup::_fallen);
}

void Pickup::OnStart() {
    if (hangSeconds >= 0) StartRoutine(Fall());
}

float Pickup::GroundBelow() {
    const glm::vec3 p = Object().Position();
    auto* physics = GetHost().FindSystem<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    // The ray covers heights 50 down to -50 and only the ground layer can stop it.
    if (!physics || !physics->Raycast({p.x, kRayStart, p.z}, {0, -1, 0}, 2 * kRayStart, kGroundLayer, &hit)) return p.y;
    return hit.point.y;
}

// A routine, not a frame step: thousands of crops hang at once and cost nothing until they fall.
engine::Routine Pickup::Fall() {
    co_await engine::WaitSeconds{hangSeconds};
    const float rest = GroundBelow() + restHeight;
    float speed = 0;
    for (glm::vec3 p = Object().Position(); p.y > rest; p = Object().Position()) {
        // From rest with frames of 0.1 s, the first step reaches speed 0.981 and drops 0.0981; max
        // keeps a long frame from passing rest.
        speed += kGravity * GetTime().deltaTime;
        Object().SetPosition({p.x, std::max(rest, p.y - speed * GetTime().deltaTime), p.z});
        co_await engine::NextFrame{};
    }
    Object().SetPosition({Object().Position().x, rest, Object().Position().z});
    _fallen = true;
}

}  // namespace Sim
