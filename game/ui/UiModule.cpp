#include "game/ui/UiModule.h"

#include "engine/core/Host.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Sim {

void InstallUi(engine::Host& host) {
    host.Types().Add<UIManager>();
    host.Types().Add<MainMenu>();
}

}  // namespace Sim
