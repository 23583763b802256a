#pragma once
#include "engine/data/Declaration.h"

namespace engine {
class UiText;
}

namespace platform {
class ItemSlotWidget;
}

namespace Sim {

// On every inventory slot widget: a press on the slot opens the scene's item actions panel
// for the item the slot shows; the label, when there is one, names that item.
class InventoryItemController : public engine::Component {
    HOMESTEAD_COMPONENT(InventoryItemController)
public:
    static void Declare(engine::Declaration<InventoryItemController>& d);

    engine::ComponentRef<engine::UiText> label;  // optional

    void OnStart() override;
    void OnAfterFrame() override;
    // Bound to the slot's press event.
    void OnPressed();

private:
    engine::ComponentRef<platform::ItemSlotWidget> _slot;
};

}  // namespace Sim
