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

// How many entries ahead a walk asks the memory for the component it will step.
constexpr std::size_t kPrefetchAhead = 16;

// Steps every entry whose object still exists, in list order. Nothing unregisters a plant or
// tree whose object went, so gone entries are passed over rather than stepped. A fault in one
// entity's step is logged for that entity and the walk goes on.
//
// The list stays the truth; resolved mirrors it entry by entry. A resolved component pointer
// is used only while its entry's handle is live: components never leave a living object, so
// the pointer is good exactly as long as the handle is.
template <class T>
void Walk(engine::Host& host, const std::vector<engine::ComponentRef<T>>& list,
          std::vector<GrowthManager::Resolved<T>>& resolved) {
    const std::size_t n = list.size();
    if (resolved.size() != n) resolved.resize(n);
    engine::Random& random = host.GetRandom();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(resolved[i + kPrefetchAhead].component);
        const engine::ComponentRef<T>& ref = list[i];
        GrowthManager::Resolved<T>& entry = resolved[i];
        if (!(entry.ref == ref) || !entry.component) entry = {ref, ref.Get()};
        if (!entry.component || !ref.Object().Get()) continue;
        T* entity = entry.component;
        host.Guard(*entity, "tick", [entity, &random] { entity->Tick(random); });
    }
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
    Walk(GetHost(), plantGrowths, _plants);
    Walk(GetHost(), treeGrowths, _trees);
}

}  // namespace Sim
