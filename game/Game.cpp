#include "game/Game.h"

#include "engine/core/Host.h"
#include "game/demo/DemoSpawner.h"

namespace Sim {

void InstallGame(engine::Host& host) { host.Types().Add<DemoSpawner>(); }

}  // namespace Sim
