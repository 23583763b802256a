#pragma once
#include <vector>

#include "engine/scene/Groups.h"
#include "engine/scene/Declaration.h"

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

    // Registration order; an object added twice is listed (and stepped) twice. Change them
    // through the operations below: each list has a host group beside it that the walks step,
    // and the operations keep the two alike. Entries whose object went stay in the lists.
    std::vector<engine::ComponentRef<PlantGrowth>> plantGrowths;
    std::vector<engine::ComponentRef<TreeGrowth>> treeGrowths;
    engine::ComponentRef<GlobalManager> _global;

    void AddToPlantGrowth(PlantGrowth& plantGrowth);
    void RemoveFromPlantGrowth(PlantGrowth& plantGrowth);
    void AddToTreeGrowth(TreeGrowth& treeGrowth);
    void RemoveFromTreeGrowth(TreeGrowth& treeGrowth);

    // One growth tick; nothing happens at night.
    void Tick();

    void OnDestroy() override;

    // A list's host group: the components its entries name, in its order, less those whose
    // object went. mirrored is the list's size when the group last matched it, so a list
    // that scene data or a caller filled directly is taken over before the next walk.
    struct Members {
        engine::GroupId group = 0;
        std::size_t mirrored = 0;
    };

private:
    Members _plants, _trees;
};

}  // namespace Sim
