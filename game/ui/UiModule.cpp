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
    host.GetTypes().Add<InventoryItemController>();
    host.GetTypes().Add<PanelItemActionsController>();
    host.GetTypes().Add<UIManager>();
    host.GetTypes().Add<UIAnimatedWindow>();
    host.GetTypes().Add<StackLayout>();
    host.GetTypes().Add<MainMenu>();
    host.GetTypes().Add<CraftUIController>();
    host.GetTypes().Add<CraftItemController>();
    host.GetTypes().Add<CraftItemNeededController>();
}

}  // namespace Sim
