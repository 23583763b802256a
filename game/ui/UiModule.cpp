#include "game/ui/UiModule.h"

#include "engine/scene/Host.h"
#include "game/ui/CraftItemController.h"
#include "game/ui/CraftItemNeededController.h"
#include "game/ui/CraftUIController.h"
#include "game/ui/InventoryItemController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PanelItemActionsController.h"
#include "game/ui/StackLayout.h"
#include "game/ui/UIAnimatedWindow.h"
#include "game/ui/UIManager.h"

namespace Sim {

void InstallUi(engine::Host& host) {
    host.Types().Add<InventoryItemController>();
    host.Types().Add<PanelItemActionsController>();
    host.Types().Add<UIManager>();
    host.Types().Add<UIAnimatedWindow>();
    host.Types().Add<StackLayout>();
    host.Types().Add<MainMenu>();
    host.Types().Add<CraftUIController>();
    host.Types().Add<CraftItemController>();
    host.Types().Add<CraftItemNeededController>();
}

}  // namespace Sim
