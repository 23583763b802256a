/*
 * Shows what can be done with one item and carries out the choice. Open keeps a shared pointer to
 * the item, clears the panel and builds a title and one button for each use its definition allows.
 * A button press runs its action on that item and then empties the panel. Eat and Sell work on the
 * player's collections at once, Build hands over a payment to be made later, and Equip passes the
 * tool to the player's controller. Other code reaches the panel through the static instance, set
 * from creation to destruction.
 */
#include "game/ui/PanelItemActionsController.h"

#include "engine/scene/Host.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/Sounds.h"
#include "game/items/SimItemInstance.h"
#include "game/ui/MessageFeed.h"
#include "game/world/BuildController.h"
#include "game/player/PlayerController.h"
#include "game/survival/Needs.h"
#include "game/survival/Trade.h"
#include "game/ui/HoverTip.h"
#include "game/ui/ItemNameMatch.h"
#include "game/ui/MessageFeed.h"
#include "game/ui/TitledButton.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

PanelItemActionsController* PanelItemActionsController::instance = nullptr;

void PanelItemActionsController::Declare(engine::Declaration<PanelItemActionsController>& d) {
    d.Field("buttonTemplate", &PanelItemActionsController::buttonTemplate)
        .Field("playerController", &PanelItemActionsController::playerController)
        .Field("inventoryPlayer", &PanelItemActionsController::inventoryPlayer)
        .Field("buildController", &PanelItemActionsController::buildController)
        .Field("tooltip", &PanelItemActionsController::tooltip)
        .State("_currentItem",
               [](const PanelItemActionsController& p) {
                   // The state shows the definition's Name, not its display name, and null before
                   // the first item is opened.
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

// When several panels exist, the one created last is the one that slot presses reach.
void PanelItemActionsController::OnCreate() { instance = this; }

void PanelItemActionsController::OnStart() { _image = Object().GetComponentRef<engine::UiImage>(); }

void PanelItemActionsController::OnDestroy() {
    // The test keeps a panel that goes from clearing the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

engine::UiImage& PanelItemActionsController::Image() {
    // Found on first use, because Open can be called before OnStart has run.
    if (!_image) _image = Object().GetComponentRef<engine::UiImage>();
    return engine::Require(_image, "_image");
}

void PanelItemActionsController::Open(std::shared_ptr<SimItemInstance> simItemInstance) {
    const auto* definition = simItemInstance ? dynamic_cast<const SimItemDefinition*>(simItemInstance->Definition()) : nullptr;
    // An empty pointer or an item of another type leaves the panel as it was, with its former item
    // and buttons.
    if (!definition) return;
    _currentItem = std::move(simItemInstance);
    // Removes the former title and buttons, which would otherwise stay above the new ones. The
    // title is made next so that it comes first among the children.
    ClearButtons();
    Image().enabled = true;
    CreateTitle(definition->DisplayName());
    const std::string& name = definition->DisplayName();
    if (definition->CanBuild())
        CreateButton("Build", &PanelItemActionsController::Build, "Place " + ItemPhrase(name, true) + ": it leaves the bag when it stands");
    if (definition->CanEat()) CreateButton("Eat", &PanelItemActionsController::Eat, "Eat " + ItemPhrase(name, false) + " against hunger");
    if (definition->CanEquip()) CreateButton("Equip", &PanelItemActionsController::Equip, "Hold " + ItemPhrase(name, true) + " to use it with F");
    // A price of zero or less means that the item cannot be sold, so no button is made.
    if (definition->sellPrice > 0)
        CreateButton("Sell", &PanelItemActionsController::Sell,
                     "Sell all of them from the bag: " + std::to_string(definition->sellPrice) + " coins each");
}

void PanelItemActionsController::Close() {
    // Only the display is cleared: _currentItem keeps its share of the item until the next Open
    // replaces it.
    Image().enabled = false;
    ClearButtons();
}

void PanelItemActionsController::ClearButtons() {
    engine::GameObject& panel = Object();
    // Counts down so that the indices still to visit stay right even if a child leaves the list at
    // once. The test comes before the decrement, so the unsigned index ends the loop at 0, also
    // when there are no children.
    for (std::size_t i = panel.ChildCount(); i-- > 0;) GetHost().Destroy(panel.Child(i));
}

void PanelItemActionsController::CreateButton(const std::string& title, Action action, std::string tip) {
    engine::UiButton* press = MakeTitledButton(GetHost(), buttonTemplate, Object(), title);
    if (!press) return;
    if (tooltip) HoverTip::Give(press->Object(), tooltip, std::move(tip));
    // The listener holds a handle, not the panel itself: a press after the panel went does nothing.
    press->AddListener([self = engine::RefTo(*this), action] {
        PanelItemActionsController* panel = self.Get();
        if (!panel) return;
        (panel->*action)();
        // The panel empties after the action whatever its outcome, even when nothing was eaten or
        // built.
        panel->ClearButtons();
        panel->Image().enabled = false;
    });
}

// The item's name heads the panel, in the button's text without its plate.
void PanelItemActionsController::CreateTitle(const std::string& name) {
    engine::GameObject* title = GetHost().Instantiate(buttonTemplate, {0, 0, 0}, {1, 0, 0, 0}, &Object());
    title->SetName("Title");
    if (auto* text = title->GetComponent<engine::UiText>()) text->SetText(name);
    // The title comes from the button template, so it must be made deaf to presses.
    if (auto* press = title->GetComponent<engine::UiButton>()) press->interactable = false;
    if (auto* plate = title->GetComponent<engine::UiImage>()) plate->enabled = false;
}

void PanelItemActionsController::Eat() {
    if (!_currentItem) return;
    const std::string& name = _currentItem->Definition()->DisplayName();
    bool eaten = false;
    // Every collection that holds the item gives up one unit; the loop does not stop early.
    for (const auto& ref : engine::Require(inventoryPlayer, "inventoryPlayer").itemCollections) {
        platform::ItemCollection* collection = ref.Get();
        if (!collection) continue;
        const int slot = collection->FindFirst([&](const platform::ItemInstance* item) { return ItemNameContains(item, name); });
        // The search by name only decides whether this collection is tried; the unit removed below
        // is of _currentItem itself. With "Apple" open, a slot of "Apple seed" passes this test,
        // and CanRemove then has the last word.
        if (slot < 0 || slot >= collection->SlotCount()) continue;
        if (collection->CanRemove(*_currentItem, 1) && collection->Remove(*_currentItem, 1)) eaten = true;
    }
    // Without a unit removed there is no nourishment, message or sound.
    if (!eaten) return;
    // One meal however many collections gave a unit: the farmer ate one thing.
    if (Needs* needs = Needs::Of(GetHost())) needs->Eat(_currentItem->SimDefinition()->nourishment);
    ShowMessage(GetHost(), "You ate " + name);
    PlaySound(GetHost(), "eat");
}

void PanelItemActionsController::Sell() {
    if (!_currentItem) return;
    // The Sim:: prefix is needed, as the member Sell hides the free function of the same name.
    Sim::Sell(GetHost(), engine::Require(inventoryPlayer, "inventoryPlayer"), _currentItem->SimDefinition());
}

void PanelItemActionsController::Build() {
    if (!_currentItem) return;
    BuildingComponent* building = _currentItem->SimDefinition()->BuildingComponent();
    // The definition carries no building, so this is logged and placement never starts.
    if (!building) {
        GetLog().Line(GetHost().Describe(*this) + ": \"" + _currentItem->Definition()->Name() + "\" has no building to build");
        return;
    }
    // Paid at placement from whichever collection still holds the item then.
    auto pay = [item = _currentItem, inventory = inventoryPlayer] {
        const platform::PlayerInventory* bag = inventory.Get();
        if (!bag) return false;
        // The first collection able to give a unit settles the matter: its Remove result is
        // returned and later collections are not tried.
        for (const auto& ref : bag->itemCollections)
            if (platform::ItemCollection* c = ref.Get(); c && c->CanRemove(*item, 1)) return c->Remove(*item, 1);
        return false;
    };
    // Nothing leaves the bag here; the payment goes along to be called by the build controller.
    engine::Require(buildController, "buildController")
        .StartBuild(engine::AssetRef<BuildingComponent>(building->name, building), std::move(pay));
}

void PanelItemActionsController::Equip() {
    if (!_currentItem) return;
    // The item stays in its slot. Hotbar::EquippedName finds its name there by comparing this same
    // component pointer.
    engine::Require(playerController, "playerController").SetupEquippedComponent(_currentItem->SimDefinition()->EquippedComponent());
    ShowMessage(GetHost(), "Equipped " + ItemPhrase(_currentItem->Definition()->DisplayName(), true));
}

}  // namespace Sim
