#include "game/ui/InventoryItemController.h"

#include "engine/ui/UiText.h"
#include "game/items/SimItemInstance.h"
#include "game/ui/PanelItemActionsController.h"
#include "platform/inventory/ItemSlotWidget.h"

namespace Sim {

void InventoryItemController::Declare(engine::Declaration<InventoryItemController>& d) {
    d.Field("label", &InventoryItemController::label).Operation("OnPressed", &InventoryItemController::OnPressed);
}

void InventoryItemController::OnStart() { _slot = Object().GetComponentRef<platform::ItemSlotWidget>(); }

void InventoryItemController::OnAfterFrame() {
    engine::UiText* text = label.Get();
    const platform::ItemSlotWidget* widget = _slot.Get();
    if (!text || !widget) return;
    const platform::ItemInstance* item = widget->Item();
    const std::string& name = item && item->Definition() ? item->Definition()->DisplayName() : std::string();
    if (text->text != name) text->SetText(name);
}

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
