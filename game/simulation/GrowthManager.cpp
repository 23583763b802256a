#include "game/simulation/GrowthManager.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

namespace {
template <class T>
void RemoveFirst(std::vector<engine::ComponentRef<T>>& list, const engine::ComponentRef<T>& entry) {
    if (auto it = std::find(list.begin(), list.end(), entry); it != list.end()) list.erase(it);
}

// Steps every entry whose object still exists. Nothing unregisters a plant or tree whose
// object went, so gone entries are passed over rather than stepped. A fault in one entity's
// step is logged for that entity and the walk goes on.
template <class T>
void Walk(engine::Host& host, const std::vector<engine::ComponentRef<T>>& list) {
    for (const auto& entry : list)
        if (T* entity = entry.Get()) host.Guard(*entity, "tick", [entity] { entity->Tick(); });
}
}  // namespace

void GrowthManager::Declare(engine::Declaration<GrowthManager>& d) {
    d.Field("plantGrowths", &GrowthManager::plantGrowths)
        .Field("treeGrowths", &GrowthManager::treeGrowths)
        .Field("_global", &GrowthManager::_global)
        .Operation("Tick", &GrowthManager::Tick);
}

void GrowthManager::AddToPlantGrowth(PlantGrowth& plantGrowth) { plantGrowths.push_back(plantGrowth.RefTo(plantGrowth)); }
void GrowthManager::RemoveFromPlantGrowth(PlantGrowth& plantGrowth) { RemoveFirst(plantGrowths, plantGrowth.RefTo(plantGrowth)); }
void GrowthManager::AddToTreeGrowth(TreeGrowth& treeGrowth) { treeGrowths.push_back(treeGrowth.RefTo(treeGrowth)); }
void GrowthManager::RemoveFromTreeGrowth(TreeGrowth& treeGrowth) { RemoveFirst(treeGrowths, treeGrowth.RefTo(treeGrowth)); }

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    Walk(GetHost(), plantGrowths);
    Walk(GetHost(), treeGrowths);
}

}  // namespace Sim
