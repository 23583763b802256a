#pragma once
#include "engine/scene/Declaration.h"
#include <string>

namespace engine {
class UiText;
}

namespace platform {
class ItemInstance;
class ItemSlotWidget;
}

namespace Sim {

// On every inventory slot widget: a press on the slot opens the scene's item actions panel
// for the item the slot shows; the label, when there is one, names that item, and the
// tooltip (a text the slots share) says what it is and what it is for while the pointer
// rests on the slot.
class InventoryItemController : public engine::Component {
    HOMESTEAD_COMPONENT(InventoryItemController)
public:
    static void Declare(engine::Declaration<InventoryItemController>& d);

    engine::ComponentRef<engine::UiText> label;    // optional
    engine::ComponentRef<engine::UiText> tooltip;  // optional

    // What the tooltip says of an item: its name, how many, what can be done with it.
    static std::string Describe(const platform::ItemInstance& item, int amount);

    void OnStart() override;
    void OnAfterFrame() override;
    // Bound to the slot's press event.
    void OnPressed();

private:
    void ShowTooltip(const platform::ItemSlotWidget& widget);

    engine::ComponentRef<platform::ItemSlotWidget> _slot;
    std::string _shownTip;  // what this slot last put in the tooltip
};

}  // namespace Sim
