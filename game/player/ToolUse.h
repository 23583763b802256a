#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "game/items/BuildingComponent.h"
#include "platform/inventory/ItemDefinition.h"

namespace platform {
class PlayerInventory;
}

namespace Sim {

class BuildController;
class EquippedComponent;
class MapController;
class PlayerController;

// "Use" (F, or the primary button on the world): the equipped tool acts on what is in front
// of the character. The axe chops trees, the shovel digs grass, mushrooms and rocks out or
// tills a free cell into a plot, a seed is planted on a plot, the fishing rod casts into
// water. Bare hands, or a tool with nothing to act on, pick up what lies in reach and
// harvest grown crops. Uses are spaced by the tool's useDelay; a use that finds nothing does
// nothing. Sits on the character next to its PlayerController.
class ToolUse : public engine::Component {
    HOMESTEAD_COMPONENT(ToolUse)
public:
    static void Declare(engine::Declaration<ToolUse>& d);

    engine::ComponentRef<MapController> mapController;
    engine::ComponentRef<platform::PlayerInventory> inventoryPlayer;
    engine::ComponentRef<BuildController> buildController;  // while it places, the button is its
    engine::AssetRef<BuildingComponent> plot;                // what tilling leaves
    std::vector<engine::ObjectRef> water;                    // boxes, by position and scale
    engine::AssetRef<platform::ItemDefinition> fish;
    float fishingSeconds = 3;  // from the cast to the catch
    float reach = 1.3f;        // how far a hand reaches for something lying around

    static constexpr float kHandDelay = 0.3f;

    void OnStart() override;
    void OnFrame() override;
    // One use now, whatever the delay; true when something happened.
    bool Use();

private:
    bool UseTool(const EquippedComponent& tool);
    bool Chop();
    bool Dig();
    bool Till();
    bool Plant(const EquippedComponent& tool);
    bool Fish();
    bool PickUp();
    bool HarvestByHand();
    // Gives what the harvest yields, then takes the object off the map or lets it regrow.
    void Gather(engine::GameObject& target, class Harvest& harvest);
    void Receive(const platform::ItemDefinition* item, int amount);
    void Animate(const EquippedComponent* tool);
    engine::Routine Catch();

    // A point ahead of the character along its model's facing.
    glm::vec3 Ahead(float distance) const;
    // The map object in front: the one on the cell just ahead, else one a step further.
    engine::GameObject* Target() const;
    bool FacingWater() const;

    engine::ComponentRef<PlayerController> _player;
    float _readyAt = 0;
    bool _fishing = false;
};

}  // namespace Sim
