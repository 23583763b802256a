/*
 * Registers the physics component types with the host, then adds the physics world as a system,
 * where a Rigidbody finds it through FindSystem when it is created.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/scene/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void InstallPhysics(engine::Host& host) {
    host.GetTypes().Add<Rigidbody>();
    host.GetTypes().Add<BoxCollider>();
    host.GetTypes().Add<SphereCollider>();
    host.GetTypes().Add<CapsuleCollider>();
    host.AddSystem(std::make_unique<PhysicsWorld>(host));
}

}  // namespace engine
