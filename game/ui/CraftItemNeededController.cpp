/*
 * Fills one ingredient line of the crafting screen. The two public loads differ only in the count
 * text they build; Show then writes icon, name and count, and requires all three references.
 */
#include "game/ui/CraftItemNeededController.h"

#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemDefinition.h"

namespace Sim {

void CraftItemNeededController::Declare(engine::Declaration<CraftItemNeededController>& d) {
    d.Field("title", &CraftItemNeededController::title)
        .Field("count", &CraftItemNeededController::count)
        .Field("icon", &CraftItemNeededController::icon);
}

void CraftItemNeededController::LoadFromSimItem(const SimItemDefinition& simItemDefinition, int haveCount,
                                                int neededCount) {
    // Holding 3 of 5 reads "3 / 5". The held number is not capped at the need, so 8 held reads "8
    // / 5".
    Show(simItemDefinition, std::to_string(haveCount) + " / " + std::to_string(neededCount));
}

void CraftItemNeededController::LoadWithoutCount(const SimItemDefinition& simItemDefinition, int haveCount) {
    Show(simItemDefinition, std::to_string(haveCount) + " / ?");
}

void CraftItemNeededController::Show(const SimItemDefinition& simItemDefinition, const std::string& countText) {
    engine::Require(icon, "icon").picture = simItemDefinition.Icon();
    engine::Require(title, "title").SetText(simItemDefinition.DisplayName());
    engine::Require(count, "count").SetText(countText);
}

}  // namespace Sim
