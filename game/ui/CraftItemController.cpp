/*
 * Shows one item's icon and name and passes that item to the crafting screen when pressed. The
 * definition has to be set before UpdateInfo, which otherwise changes nothing, and a press does
 * nothing until the screen is set.
 */
#include "game/ui/CraftItemController.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemDefinition.h"
#include "game/ui/CraftUIController.h"

namespace Sim {

void CraftItemController::Declare(engine::Declaration<CraftItemController>& d) {
    d.Field("background", &CraftItemController::background)
        .Field("icon", &CraftItemController::icon)
        .Field("label", &CraftItemController::label)
        .State("_simItemDefinition",
               [](const CraftItemController& c) {
                   return c._simItemDefinition ? engine::Json(c._simItemDefinition->Name()) : engine::Json(nullptr);
               })
        .Operation("OnPressButton", &CraftItemController::OnPressButton);
}

void CraftItemController::SetCraftUIController(CraftUIController& craftUiController) {
    _craftUiController = engine::RefTo(craftUiController);
}

void CraftItemController::UpdateInfo() {
    if (!_simItemDefinition) return;
    UpdateIcon(_simItemDefinition->Icon());
    if (engine::UiText* text = label.Get()) text->SetText(_simItemDefinition->DisplayName());
}

// The icon is required, while UpdateInfo skips a label that is not set.
void CraftItemController::UpdateIcon(const std::string& sprite) { engine::Require(icon, "icon").picture = sprite; }

void CraftItemController::OnPressButton() {
    // The definition may still be null here; OnItemPress ignores a null.
    if (CraftUIController* screen = _craftUiController.Get()) screen->OnItemPress(_simItemDefinition);
}

}  // namespace Sim
