/*
 * Draws one collection slot and passes presses on to the bound handlers. Item and Amount ask the
 * collection directly, while the picture and text change only in Refresh. OnStart draws once;
 * after that OnAfterFrame compares the collection and its revision with the last ones drawn and
 * calls Refresh only on a difference.
 */
#include "platform/inventory/ItemSlotWidget.h"

#include <string>

#include "engine/scene/Host.h"
#include "engine/ui/UiButton.h"

namespace platform {

void ItemSlotWidget::Declare(engine::Declaration<ItemSlotWidget>& d) {
    d.Field("collection", &ItemSlotWidget::collection)
        .Field("slotIndex", &ItemSlotWidget::slotIndex)
        .Field("icon", &ItemSlotWidget::icon)
        .Field("amount", &ItemSlotWidget::amount)
        .Field("onPressed", &ItemSlotWidget::onPressed)
        .Operation("Press", &ItemSlotWidget::Press);
}

// A reference that resolves to no collection reads as an empty slot, just like an index outside
// the collection.
ItemInstance* ItemSlotWidget::Item() const {
    const ItemCollection* c = collection.Get();
    return c ? c->ItemAt(slotIndex) : nullptr;
}

int ItemSlotWidget::Amount() const {
    const ItemCollection* c = collection.Get();
    return c ? c->AmountAt(slotIndex) : 0;
}

void ItemSlotWidget::Press() {
    const std::vector<engine::Binding> bindings = onPressed;  // a handler may rebind the slot
    for (const engine::Binding& b : bindings)
        if (b) GetHost().Guard(*this, "press", [&] { b.Invoke(); });
}

void ItemSlotWidget::OnCreate() {
    if (auto* button = Object().GetComponent<engine::UiButton>()) {
        // The listener keeps a reference instead of this and resolves it at each press, so a press
        // does nothing when the widget can no longer be found.
        const auto self = engine::RefTo(*this);
        button->AddListener([self] {
            if (ItemSlotWidget* slot = self.Get()) slot->Press();
        });
    }
}

void ItemSlotWidget::OnStart() {
    Refresh();
    // Said once here; the frames then show an empty slot without repeating it.
    engine::Require(collection, "collection");
}

void ItemSlotWidget::OnAfterFrame() {
    const ItemCollection* c = collection.Get();
    // The revision alone is not enough: two collections may both stand at 5, so a switch between
    // them shows only in the pointer.
    if (c == _shownCollection && (!c || c->Revision() == _shownRevision)) return;
    Refresh();
}

void ItemSlotWidget::Refresh() {
    const ItemCollection* c = collection.Get();
    _shownCollection = c;
    _shownRevision = c ? c->Revision() : 0;
    const ItemInstance* item = Item();
    const ItemDefinition* definition = item ? item->Definition() : nullptr;
    if (engine::UiImage* image = icon.Get()) {
        image->enabled = definition != nullptr;
        image->picture = definition ? definition->Icon() : std::string();
    }
    // A stack of 20 shows "20", a single unit or an empty slot shows no text.
    if (engine::UiText* text = amount.Get()) text->SetText(item && Amount() > 1 ? std::to_string(Amount()) : "");
}

}  // namespace platform
