#include "game/ui/UiModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallUi(engine::Host& host) { (void)host; }

}  // namespace Sim
