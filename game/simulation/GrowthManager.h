#pragma once
#include <vector>

#include "engine/data/Declaration.h"

namespace Sim {

class GlobalManager;
class PlantGrowth;
class TreeGrowth;

// The scene's registry of everything that grows. On each daytime tick every registered plant,
// then every registered tree, takes one growth step, in registration order.
class GrowthManager : public engine::Component {
    HOMESTEAD_COMPONENT(GrowthManager)
public:
    static void Declare(engine::Declaration<GrowthManager>& d);

    // Registration order; an object added twice is listed (and stepped) twice.
    std::vector<engine::ComponentRef<PlantGrowth>> plantGrowths;
    std::vector<engine::ComponentRef<TreeGrowth>> treeGrowths;
    engine::ComponentRef<GlobalManager> _global;

    void AddToPlantGrowth(PlantGrowth& plantGrowth);
    void RemoveFromPlantGrowth(PlantGrowth& plantGrowth);
    void AddToTreeGrowth(TreeGrowth& treeGrowth);
    void RemoveFromTreeGrowth(TreeGrowth& treeGrowth);

    // One growth tick; nothing happens at night.
    void Tick();
};

}  // namespace Sim
