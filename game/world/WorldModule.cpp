#include "game/world/WorldModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallWorld(engine::Host& host) { (void)host; }

}  // namespace Sim
