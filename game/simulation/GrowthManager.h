#pragma once
#include <vector>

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

    // Told by a registered plant or tree whose object is being destroyed, so that no walk
    // reaches it through a pointer once its memory has gone. Only noted here; the next tick
    // drops the pointers, so a scene unload that destroys thousands stays linear.
    void Forget(const engine::Component& component);

    // A list as the walks step it: each entry's component resolved once, after every change.
    // An entry is stepped through its pointer without asking the object pool, which is safe
    // while the component's destruction is certain to be reported here (Forget) before its
    // memory goes: it registered itself with this registry and has not reported yet. Entries
    // without that promise (gone, reported, or listed by a caller or scene data) have no
    // pointer and are stepped only while their handle resolves, as the truth says.
    template <class T>
    struct Walk {
        std::vector<T*> components;
        std::vector<engine::ComponentRef<T>> refs;  // read only for entries without a pointer
    };

private:
    Walk<PlantGrowth> _plants;
    Walk<TreeGrowth> _trees;
    std::vector<const engine::Component*> _reported;  // since the walks last dropped pointers
    std::uint64_t _changes = 0, _resolvedAt = 0;
};

}  // namespace Sim
