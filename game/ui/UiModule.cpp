#include "game/ui/UiModule.h"

#include "engine/core/Host.h"
#include "game/ui/UIAnimatedWindow.h"

namespace Sim {

void InstallUi(engine::Host& host) {
    host.Types().Add<UIAnimatedWindow>();
}

}  // namespace Sim
