#include "game/ui/InventoryItemController.h"

#include "game/items/SimItemInstance.h"
#include "game/ui/PanelItemActionsController.h"
#include "platform/inventory/ItemSlotWidget.h"

namespace Sim {

void InventoryItemController::Declare(engine::Declaration<InventoryItemController>& d) {
    d.Operation("OnPressed", &InventoryItemController::OnPressed);
}

void InventoryItemController::OnStart() { _slot = Object().GetComponentRef<platform::ItemSlotWidget>(); }

void InventoryItemController::OnPressed() {
    if (!_slot) _slot = Object().GetComponentRef<platform::ItemSlotWidget>();
    const platform::ItemSlotWidget& widget = engine::Require(_slot, "slot widget");
    const platform::ItemCollection* collection = widget.collection.Get();
    if (!collection || !widget.Item()) return;
    // The panel keeps the item it works on: share it rather than point into the slot.
    auto item = std::dynamic_pointer_cast<SimItemInstance>(collection->GetSlot(widget.slotIndex).item);
    if (!item) return;
    if (PanelItemActionsController* panel = PanelItemActionsController::instance) panel->Open(std::move(item));
}

}  // namespace Sim
