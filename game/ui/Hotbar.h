#pragma once
#include <string>

#include "engine/scene/Declaration.h"
#include "engine/scene/Template.h"
#include "platform/inventory/ItemCollection.h"

namespace Sim {

// The first slots of the bag along the bottom of the screen, with the equipped tool's name
// above them. Number keys 1 to 8 (or a press on a slot) pick a slot: a tool there is
// equipped, an empty slot puts the tool away. The slots are made from slotTemplate at start
// (an ItemSlotWidget whose button presses select it).
class Hotbar : public engine::Component {
    HOMESTEAD_COMPONENT(Hotbar)
public:
    static constexpr int kSlots = 8;
    static void Declare(engine::Declaration<Hotbar>& d);

    engine::ComponentRef<platform::ItemCollection> collection;
    engine::TemplateRef slotTemplate;
    engine::ObjectRef toolLabel;        // carries a UiText
    engine::ObjectRef playerController;  // carries the PlayerController
    float slotSpacing = 84;

    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    void Select(int slot);
    int Selected() const { return _selected; }
    // The name of the equipped tool as the bag knows it; "" with none.
    std::string EquippedName() const;

private:
    void MakeSlots();
    engine::ObjectRef _slots[kSlots];
    int _selected = -1;
};

}  // namespace Sim
