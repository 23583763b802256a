#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/inventory/ItemCollection.h"

namespace platform {

// Shows one slot of a collection: the item's icon, and the number of units when more than
// one is stacked; an empty slot shows neither. A press of the button on the same object
// (or a call of `Press`) raises `onPressed`, bound in scene data, also for an empty slot:
// what a press means is the game's business.
class ItemSlotWidget : public engine::Component {
    HOMESTEAD_COMPONENT(ItemSlotWidget)
public:
    static void Declare(engine::Declaration<ItemSlotWidget>& d);

    engine::ComponentRef<ItemCollection> collection;
    int slotIndex = 0;
    engine::ComponentRef<engine::UiImage> icon;    // optional
    engine::ComponentRef<engine::UiText> amount;   // optional
    std::vector<engine::Binding> onPressed;

    // What the slot holds now (not only at the last refresh); null for an empty slot.
    ItemInstance* Item() const;
    int Amount() const;

    void Press();

    void OnCreate() override;
    void OnStart() override;
    // After every frame's updates, so the screen shows what this frame's actions left.
    void OnAfterFrame() override;

private:
    void Refresh();

    const ItemCollection* _shownCollection = nullptr;
    std::uint64_t _shownRevision = 0;
};

}  // namespace platform
