#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiImage;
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
