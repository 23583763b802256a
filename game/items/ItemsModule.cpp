#include "game/items/ItemsModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallItems(engine::Host& host) { (void)host; }

}  // namespace Sim
