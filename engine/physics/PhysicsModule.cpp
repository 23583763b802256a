#include "engine/physics/PhysicsModule.h"

#include "engine/scene/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void InstallPhysics(engine::Host& host) {
    host.Types().Add<Rigidbody>();
    host.Types().Add<BoxCollider>();
    host.Types().Add<SphereCollider>();
    host.Types().Add<CapsuleCollider>();
    host.AddSystem(std::make_unique<PhysicsWorld>(host));
}

}  // namespace engine
