/*
 * Has the physics world, if the host has one, refresh a collider's object on creation.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/Host.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnCreate() {
    if (auto* world = GetHost().FindSystem<PhysicsWorld>()) world->Refresh(Object());
}

}  // namespace engine
