#include "game/player/PlayerModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallPlayer(engine::Host& host) { (void)host; }

}  // namespace Sim
