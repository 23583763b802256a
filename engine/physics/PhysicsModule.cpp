#include "engine/physics/PhysicsModule.h"

#include "engine/core/Host.h"

namespace engine {

void InstallPhysics(engine::Host& host) { (void)host; }

}  // namespace engine
