#pragma once
#include <memory>
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiImage;
class UiText;
}

namespace platform {
class PlayerInventory;
}

namespace Sim {

class BuildController;
class PlayerController;
class SimItemInstance;

// The item actions panel: opened from an inventory slot, it offers "Build", "Eat", "Equip"
// and "Sell" as the item's definition allows, and closes after any of them. Its background
// image's enabled flag is its visibility; the buttons are its children.
class PanelItemActionsController : public engine::Component {
    HOMESTEAD_COMPONENT(PanelItemActionsController)
public:
    static void Declare(engine::Declaration<PanelItemActionsController>& d);

    // The scene's panel, for slot widgets that have no scene reference to it: the last one
    // created. Cleared when that one goes.
    static PanelItemActionsController* instance;

    engine::TemplateRef buttonTemplate;
    engine::ComponentRef<PlayerController> playerController;
    engine::ComponentRef<platform::PlayerInventory> inventoryPlayer;
    engine::ComponentRef<BuildController> buildController;
    engine::ComponentRef<engine::UiText> tooltip;  // optional: what a button does, while pointed at

    ~PanelItemActionsController() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Open(std::shared_ptr<SimItemInstance> simItemInstance);
    void Close();
    void ClearButtons();
    // Starts build mode with the item's building; one unit leaves the bag when it is placed.
    void Build();
    void Eat();
    void Equip();
    // Sells every unit of the item in the bag at its sell price; offered for what has one.
    void Sell();

    const SimItemInstance* CurrentItem() const { return _currentItem.get(); }

private:
    using Action = void (PanelItemActionsController::*)();
    void CreateButton(const std::string& title, Action action, std::string tip);
    void CreateTitle(const std::string& name);
    engine::UiImage& Image();

    engine::ComponentRef<engine::UiImage> _image;
    std::shared_ptr<SimItemInstance> _currentItem;
};

}  // namespace Sim
