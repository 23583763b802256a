#pragma once
#include "engine/scene/Declaration.h"

namespace platform {
class ItemSlotWidget;
}

namespace Sim {

// On every inventory slot widget: a press on the slot opens the scene's item actions panel
// for the item the slot shows.
class InventoryItemController : public engine::Component {
    HOMESTEAD_COMPONENT(InventoryItemController)
public:
    static void Declare(engine::Declaration<InventoryItemController>& d);

    void OnStart() override;
    // Bound to the slot's press event.
    void OnPressed();

private:
    engine::ComponentRef<platform::ItemSlotWidget> _slot;
};

}  // namespace Sim
