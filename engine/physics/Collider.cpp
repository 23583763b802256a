#include "engine/physics/Collider.h"

#include "engine/core/Host.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnCreate() {
    if (auto* world = GetHost().FindSystem<PhysicsWorld>()) world->Refresh(Object());
}

}  // namespace engine
