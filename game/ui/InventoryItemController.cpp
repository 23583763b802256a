/*
 * Links one inventory slot widget to the texts and the panel that explain its item. After each
 * frame the item is read anew from the widget, so the label and tooltip follow the bag without
 * being told of changes. A press takes a shared pointer to the item from the collection's slot and
 * hands it to the current actions panel.
 */
#include "game/ui/InventoryItemController.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemInstance.h"
#include "game/ui/HoverTip.h"
#include "game/ui/PanelItemActionsController.h"
#include "platform/inventory/ItemSlotWidget.h"

namespace Sim {

void InventoryItemController::Declare(engine::Declaration<InventoryItemController>& d) {
    d.Field("label", &InventoryItemController::label)
        .Field("tooltip", &InventoryItemController::tooltip)
        .Operation("OnPressed", &InventoryItemController::OnPressed);
}

void InventoryItemController::OnStart() { _slot = Object().GetComponentRef<platform::ItemSlotWidget>(); }

void InventoryItemController::OnAfterFrame() {
    const platform::ItemSlotWidget* widget = _slot.Get();
    if (!widget) return;
    ShowTooltip(*widget);
    engine::UiText* text = label.Get();
    if (!text) return;
    const platform::ItemInstance* item = widget->Item();
    // The conditional yields a temporary string in either case, and binding it to a const
    // reference keeps it alive to the end of the method.
    const std::string& name = item && item->Definition() ? item->Definition()->DisplayName() : std::string();
    // Written only on a change; an emptied slot clears the label.
    if (text->text != name) text->SetText(name);
}

// An edible "Apple" with amount 3 reads "Apple x3: press to eat"; a single one that has no use
// reads just "Apple". An item whose definition is not a SimItemDefinition gives an empty text.
std::string InventoryItemController::Describe(const platform::ItemInstance& item, int amount) {
    const auto* d = dynamic_cast<const SimItemDefinition*>(item.Definition());
    if (!d) return {};
    std::string tip = d->DisplayName();
    if (amount > 1) tip += " x" + std::to_string(amount);
    std::string uses;
    for (const auto& [can, what] : {std::pair{d->CanBuild(), "build"}, {d->CanEat(), "eat"}, {d->CanEquip(), "equip"}})
        if (can) uses += (uses.empty() ? "" : ", ") + std::string(what);
    return tip + (uses.empty() ? "" : ": press to " + uses);
}

// The slot under the pointer writes the tooltip; a slot the pointer has left clears it,
// unless another slot has written it since.
void InventoryItemController::ShowTooltip(const platform::ItemSlotWidget& widget) {
    const auto* rect = Object().GetComponent<engine::UiRect>();
    if (!tooltip || !rect) return;
    const platform::ItemInstance* item = widget.Item();
    const bool over = item && rect->GetScreenRect().Contains(GetHost().GetInput().PointerPosition());
    // Describe runs only when over is true, which also proves that item is not null. _shownTip
    // lets Show clear this slot's own words and leave another's alone.
    HoverTip::Show(tooltip.Get(), over, over ? Describe(*item, widget.Amount()) : std::string(), _shownTip);
}

void InventoryItemController::OnPressed() {
    // A press may come before OnStart has found the widget, so it is looked up here too.
    if (!_slot) _slot = Object().GetComponentRef<platform::ItemSlotWidget>();
    const platform::ItemSlotWidget& widget = engine::Require(_slot, "slot widget");
    const platform::ItemCollection* collection = widget.collection.Get();
    if (!collection || !widget.Item()) return;
    // The panel keeps the item it works on: share it rather than point into the slot.
    auto item = std::dynamic_pointer_cast<SimItemInstance>(collection->GetSlot(widget.slotIndex).item);
    if (!item) return;
    // With no panel alive the press does nothing.
    if (PanelItemActionsController* panel = PanelItemActionsController::instance) panel->Open(std::move(item));
}

}  // namespace Sim
