#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiImage;
class UiText;
}

namespace Sim {

class CraftUIController;
class SimItemDefinition;

// One entry of the crafting screen's item list.
class CraftItemController : public engine::Component {
    HOMESTEAD_COMPONENT(CraftItemController)
public:
    static void Declare(engine::Declaration<CraftItemController>& d);

    engine::ComponentRef<engine::UiImage> background;
    engine::ComponentRef<engine::UiImage> icon;
    engine::ComponentRef<engine::UiText> label;  // optional: the item's name beside its icon

    void SetCraftUIController(CraftUIController& craftUiController);
    void SetSimItemDefinition(const SimItemDefinition* simItemDefinition) { _simItemDefinition = simItemDefinition; }
    const SimItemDefinition* Definition() const { return _simItemDefinition; }

    void UpdateInfo();
    void UpdateIcon(const std::string& sprite);
    // Bound to the entry's press.
    void OnPressButton();

private:
    engine::ComponentRef<CraftUIController> _craftUiController;
    const SimItemDefinition* _simItemDefinition = nullptr;
};

}  // namespace Sim
