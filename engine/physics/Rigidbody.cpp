/*
 * Hands changes on without touching Bullet: a new velocity waits in the component, and creation
 * queues the object for the physics world's next Flush.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/Host.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Declare(Declaration<Rigidbody>& d) {
    d.Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .State("_velocity", &Rigidbody::_velocity);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity;
    _velocitySet = true;
}

void Rigidbody::OnCreate() {
    // In a host without a PhysicsWorld this does nothing.
    if (auto* world = GetHost().FindSystem<PhysicsWorld>()) world->Refresh(Object());
}

}  // namespace engine
