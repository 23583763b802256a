/*
 * Builds a row of slot widgets over the first slots of a bag and turns key and button presses into
 * equipping. Both inputs end in Select, which remembers the slot and tells the player's controller
 * what to hold. The tool in hand is owned by that controller, not by the bar, so the picked slot
 * and the equipped tool can differ. After each frame the colours and the label are drawn anew from
 * these two states.
 */
#include "game/ui/Hotbar.h"

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "game/player/PlayerController.h"
#include "game/ui/MessageFeed.h"
#include "platform/inventory/ItemSlotWidget.h"

namespace Sim {

namespace {
const engine::Color kPicked{0.85f, 0.7f, 0.25f, 1};
const engine::Color kPlain{0.3f, 0.3f, 0.28f, 0.9f};

// Gives null for an empty slot, an item of another type and a definition that cannot be equipped,
// so callers need only one test. The cast of a null item is itself null.
const EquippedComponent* ToolOf(const platform::ItemInstance* item) {
    const auto* sim = dynamic_cast<const SimItemInstance*>(item);
    const SimItemDefinition* definition = sim ? sim->SimDefinition() : nullptr;
    return definition && definition->CanEquip() ? definition->EquippedComponent() : nullptr;
}
}  // namespace

void Hotbar::Declare(engine::Declaration<Hotbar>& d) {
    d.Field("collection", &Hotbar::collection)
        .Field("slotTemplate", &Hotbar::slotTemplate)
        .Field("toolLabel", &Hotbar::toolLabel)
        .Field("playerController", &Hotbar::playerController)
        .Field("slotSpacing", &Hotbar::slotSpacing)
        .State("_selected", &Hotbar::_selected)
        .Operation("Select", &Hotbar::Select);
}

void Hotbar::OnStart() { MakeSlots(); }

void Hotbar::MakeSlots() {
    for (int i = 0; i < kSlots; ++i) {
        engine::GameObject* slot = GetHost().Instantiate(slotTemplate, {0, 0, 0}, {1, 0, 0, 0}, &Object());
        _slots[i] = slot->Ref();
        // Centres the row on the parent: with 8 slots and a spacing of 84, slot 0 lies at -294 and
        // slot 7 at 294.
        if (auto* rect = slot->GetComponent<engine::UiRect>()) rect->position.x = (float(i) - (kSlots - 1) / 2.0f) * slotSpacing;
        if (auto* widget = slot->GetComponent<platform::ItemSlotWidget>()) {
            widget->collection = collection;
            widget->slotIndex = i;
        }
        // Only a child named "Number" gets the digit, which counts from 1 to agree with the keys.
        for (std::size_t c = 0; c < slot->ChildCount(); ++c)
            if (slot->Child(c).Name() == "Number")
                if (auto* number = slot->Child(c).GetComponent<engine::UiText>()) number->SetText(std::to_string(i + 1));
        // The listener holds a handle, so a press after the bar is gone does nothing.
        if (auto* button = slot->GetComponent<engine::UiButton>())
            button->AddListener([self = engine::RefTo(*this), i] {
                if (Hotbar* bar = self.Get()) bar->Select(i);
            });
    }
}

void Hotbar::OnFrame() {
    const engine::Input& input = GetHost().GetInput();
    // Relies on the key codes of the digits following one another from Num1.
    for (int i = 0; i < kSlots; ++i)
        if (input.GetKeyDown(engine::Key(int(engine::Key::Num1) + i))) Select(i);
}

void Hotbar::Select(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    auto* player = engine::Require(playerController, "playerController").GetComponent<PlayerController>();
    // Thrown before _selected changes, so a failed pick leaves the old slot marked.
    if (!player) throw engine::MissingReference("playerController.PlayerController");
    const platform::ItemCollection& bag = engine::Require(collection, "collection");
    // A bag with fewer slots than the bar is allowed: a slot beyond its end counts as empty.
    const platform::ItemInstance* item = slot < bag.SlotCount() ? bag.ItemAt(slot) : nullptr;
    _selected = slot;
    if (!item) {
        // Asked before the hands are emptied, so picking an empty slot with no tool held gives no
        // message.
        if (player->Equipped()) ShowMessage(GetHost(), "Put the tool away");
        player->SetupEquippedComponent(nullptr);
    } else if (const EquippedComponent* tool = ToolOf(item)) {
        player->SetupEquippedComponent(tool);
        ShowMessage(GetHost(), "Equipped " + ItemPhrase(item->Definition()->DisplayName(), true));
    } else {
        // The slot is marked as picked all the same, while the tool already in hand stays there.
        ShowMessage(GetHost(), "Cannot equip " + ItemPhrase(item->Definition()->DisplayName(), true));
    }
}

std::string Hotbar::EquippedName() const {
    const engine::GameObject* object = playerController.Get();
    const auto* player = object ? object->GetComponent<PlayerController>() : nullptr;
    const platform::ItemCollection* bag = collection.Get();
    if (!player || !player->Equipped() || !bag) return player && player->Equipped() ? "a tool" : "";
    for (int s = 0; s < bag->SlotCount(); ++s)
        if (ToolOf(bag->ItemAt(s)) == player->Equipped()) return bag->ItemAt(s)->Definition()->DisplayName();
    // Reached when the tool is in hand but no slot of this bag holds it.
    return "a tool";
}

void Hotbar::OnAfterFrame() {
    // Until the first pick _selected is -1, which equals no index, so all slots stay plain.
    for (int i = 0; i < kSlots; ++i)
        if (engine::GameObject* slot = _slots[i].Get())
            if (auto* image = slot->GetComponent<engine::UiImage>()) image->color = i == _selected ? kPicked : kPlain;
    if (engine::GameObject* label = toolLabel.Get())
        if (auto* text = label->GetComponent<engine::UiText>()) {
            const std::string name = EquippedName();
            text->SetText(name.empty() ? "Hands empty" : "Tool: " + name);
        }
}

}  // namespace Sim
