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

    // Registration order; an object added twice is listed (and stepped) twice. Change them
    // through the operations below: the walks step a resolved copy that follows the operations.
    std::vector<engine::ComponentRef<PlantGrowth>> plantGrowths;
    std::vector<engine::ComponentRef<TreeGrowth>> treeGrowths;
    engine::ComponentRef<GlobalManager> _global;

    void AddToPlantGrowth(PlantGrowth& plantGrowth);
    void RemoveFromPlantGrowth(PlantGrowth& plantGrowth);
    void AddToTreeGrowth(TreeGrowth& treeGrowth);
    void RemoveFromTreeGrowth(TreeGrowth& treeGrowth);

    // One growth tick; nothing happens at night.
    void Tick();

    // An entry of a list with its component resolved, so that a walk over many thousands
    // touches only the object's slot and the component itself.
    template <class T>
    struct Resolved {
        engine::ObjectRef object;
        T* component = nullptr;
    };

private:
    std::vector<Resolved<PlantGrowth>> _plants;
    std::vector<Resolved<TreeGrowth>> _trees;
    std::uint64_t _changes = 0, _resolvedAt = 0;
};

}  // namespace Sim
