#include "game/ui/PanelItemActionsController.h"

#include "engine/core/Host.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/items/SimItemInstance.h"
#include "game/player/PlayerController.h"
#include "game/ui/ItemNameMatch.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

PanelItemActionsController* PanelItemActionsController::instance = nullptr;

void PanelItemActionsController::Declare(engine::Declaration<PanelItemActionsController>& d) {
    d.Field("buttonTemplate", &PanelItemActionsController::buttonTemplate)
        .Field("playerController", &PanelItemActionsController::playerController)
        .Field("inventoryPlayer", &PanelItemActionsController::inventoryPlayer)
        .State("_currentItem",
               [](const PanelItemActionsController& p) {
                   const auto* d = p._currentItem ? p._currentItem->Definition() : nullptr;
                   return d ? engine::Json(d->Name()) : engine::Json(nullptr);
               })
        .Operation("Close", &PanelItemActionsController::Close)
        .Operation("Build", &PanelItemActionsController::Build)
        .Operation("Eat", &PanelItemActionsController::Eat)
        .Operation("Equip", &PanelItemActionsController::Equip)
        .Operation("Sell", &PanelItemActionsController::Sell);
}

// The static must never outlive the panel it names, however the panel goes.
PanelItemActionsController::~PanelItemActionsController() {
    if (instance == this) instance = nullptr;
}

void PanelItemActionsController::OnCreate() { instance = this; }

void PanelItemActionsController::OnStart() { _image = Object().GetComponentRef<engine::UiImage>(); }

void PanelItemActionsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::UiImage& PanelItemActionsController::Image() {
    if (!_image) _image = Object().GetComponentRef<engine::UiImage>();
    return engine::Require(_image, "_image");
}

void PanelItemActionsController::Open(std::shared_ptr<SimItemInstance> simItemInstance) {
    const auto* definition = simItemInstance ? dynamic_cast<const SimItemDefinition*>(simItemInstance->Definition()) : nullptr;
    if (!definition) return;
    _currentItem = std::move(simItemInstance);
    ClearButtons();
    Image().enabled = true;
    if (definition->CanBuild()) CreateButton("Build", &PanelItemActionsController::Build);
    if (definition->CanEat()) CreateButton("Eat", &PanelItemActionsController::Eat);
    if (definition->CanEquip()) CreateButton("Equip", &PanelItemActionsController::Equip);
}

void PanelItemActionsController::Close() {
    Image().enabled = false;
    ClearButtons();
}

void PanelItemActionsController::ClearButtons() {
    engine::GameObject& panel = Object();
    for (std::size_t i = panel.ChildCount(); i-- > 0;) GetHost().Destroy(panel.Child(i));
}

void PanelItemActionsController::CreateButton(const std::string& title, Action action) {
    engine::GameObject* button = GetHost().Instantiate(buttonTemplate, {0, 0, 0}, {1, 0, 0, 0}, &Object());
    if (auto* text = button->GetComponent<engine::UiText>()) text->SetText(title);
    auto* press = button->GetComponent<engine::UiButton>();
    if (!press) return;
    // The listener holds a handle, not the panel itself: a press after the panel went does nothing.
    press->AddListener([self = engine::RefTo(*this), action] {
        PanelItemActionsController* panel = self.Get();
        if (!panel) return;
        (panel->*action)();
        panel->ClearButtons();
        panel->Image().enabled = false;
    });
}

void PanelItemActionsController::Eat() {
    if (!_currentItem) return;
    const std::string& name = _currentItem->Definition()->DisplayName();
    // Every collection that holds the item gives up one unit; the loop does not stop early.
    for (const auto& ref : engine::Require(inventoryPlayer, "inventoryPlayer").itemCollections) {
        platform::ItemCollection* collection = ref.Get();
        if (!collection) continue;
        const int slot = collection->FindFirst([&](const platform::ItemInstance* item) { return ItemNameContains(item, name); });
        if (slot < 0 || slot >= collection->SlotCount()) continue;
        if (collection->CanRemove(*_currentItem, 1)) collection->Remove(*_currentItem, 1);
    }
}

void PanelItemActionsController::Equip() {
    if (!_currentItem) return;
    engine::Require(playerController, "playerController").SetupEquippedComponent(_currentItem->SimDefinition()->EquippedComponent());
}

}  // namespace Sim
