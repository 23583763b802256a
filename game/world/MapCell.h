#pragma once
#include "engine/scene/ObjectRef.h"
#include "game/items/BuildingComponent.h"

namespace Sim {

// What stands on one occupied cell of the map. An object of footprint w x d has w x d such
// records, all naming it; only the one at its corner with the smallest x and z is its start
// cell. A record always names its building: a cell without one is free.
struct MapCell {
    engine::ObjectRef BuildObject;
    BuildingComponent* Building = nullptr;
    bool IsStartCell = false;

    MapCell() = default;
    MapCell(engine::ObjectRef buildObject, BuildingComponent* building, bool isStartCell)
        : BuildObject(buildObject), Building(building), IsStartCell(isStartCell) {}
    bool IsOccupied() const { return Building != nullptr; }
};

}  // namespace Sim
