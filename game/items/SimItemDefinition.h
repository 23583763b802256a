#pragma once
#include "game/items/BuildingComponent.h"
#include "game/items/CraftComponent.h"
#include "game/items/EquippedComponent.h"
#include "platform/inventory/ItemDefinition.h"

namespace Sim {

// The game's item definition: the framework's identity, name and icon, and what the item
// can be used for. The component assets belong to the database; buildingComponent is not
// const because the map renumbers it.
class SimItemDefinition : public platform::ItemDefinition {
public:
    Sim::BuildingComponent* buildingComponent = nullptr;
    const Sim::CraftComponent* craftComponent = nullptr;
    bool canEat = false;
    bool canBuild = false;
    bool canEquip = false;
    const Sim::EquippedComponent* equippedComponent = nullptr;
    float nourishment = 0;  // hunger that eating one unit fills
    int sellPrice = 0;      // coins one unit sells for; 0: it does not sell
    int buyPrice = 0;       // coins one unit costs at the shop; 0: the shop has none
    // The template its icon is drawn from, when its own models draw nothing at first (a tree
    // that shows itself through the stage models it grows); empty: its own models.
    std::string iconModel;

    bool CanEat() const { return canEat; }
    bool CanBuild() const { return canBuild; }
    bool CanEquip() const { return canEquip; }
    Sim::BuildingComponent* BuildingComponent() const { return buildingComponent; }
    const Sim::CraftComponent* CraftComponent() const { return craftComponent; }
    const Sim::EquippedComponent* EquippedComponent() const { return equippedComponent; }
};

}  // namespace Sim
