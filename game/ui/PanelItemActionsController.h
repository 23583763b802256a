#pragma once
#include <memory>
#include <string>

#include "engine/data/Declaration.h"

namespace engine {
class UiImage;
}

namespace platform {
class PlayerInventory;
}

namespace Sim {

class PlayerController;
class SimItemInstance;

// The item actions panel: opened from an inventory slot, it offers "Build", "Eat" and
// "Equip" as the item's definition allows, and closes after any of them. Its background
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

    ~PanelItemActionsController() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Open(std::shared_ptr<SimItemInstance> simItemInstance);
    void Close();
    void ClearButtons();
    // What building should do with the item is not settled: the button only closes the panel.
    void Build() {}
    void Eat();
    void Equip();
    // No button leads here: there is no price or currency yet.
    void Sell() {}

    const SimItemInstance* CurrentItem() const { return _currentItem.get(); }

private:
    using Action = void (PanelItemActionsController::*)();
    void CreateButton(const std::string& title, Action action);
    void CreateTitle(const std::string& name);
    engine::UiImage& Image();

    engine::ComponentRef<engine::UiImage> _image;
    std::shared_ptr<SimItemInstance> _currentItem;
};

}  // namespace Sim
