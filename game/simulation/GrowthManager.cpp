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

// The list stays the truth; resolved mirrors it entry by entry, rebuilt whenever the list
// changed. A resolved component pointer is used only while its object's handle is live:
// components never leave a living object, so the pointer is good exactly as long as the
// handle is. An entry that did not resolve keeps an empty handle and is never stepped.
template <class T>
void Resolve(const std::vector<engine::ComponentRef<T>>& list, std::vector<GrowthManager::Resolved<T>>& resolved) {
    resolved.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        T* component = list[i].Get();
        resolved[i] = {component ? list[i].Object() : engine::ObjectRef(), component};
    }
}

// Steps every entry whose object still exists, in list order. Nothing unregisters a plant or
// tree whose object went, so gone entries are passed over rather than stepped. A fault in one
// entity's step is logged for that entity and the walk goes on.
template <class T>
void Walk(engine::Host& host, const std::vector<GrowthManager::Resolved<T>>& resolved) {
    const std::size_t n = resolved.size();
    engine::Random& random = host.GetRandom();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(resolved[i + kPrefetchAhead].component);
        if (!resolved[i].object.Get()) continue;
        T* entity = resolved[i].component;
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

void GrowthManager::AddToPlantGrowth(PlantGrowth& plantGrowth) {
    plantGrowths.push_back(plantGrowth.RefTo(plantGrowth));
    ++_changes;
}
void GrowthManager::RemoveFromPlantGrowth(PlantGrowth& plantGrowth) {
    RemoveFirst(plantGrowths, plantGrowth.RefTo(plantGrowth));
    ++_changes;
}
void GrowthManager::AddToTreeGrowth(TreeGrowth& treeGrowth) {
    treeGrowths.push_back(treeGrowth.RefTo(treeGrowth));
    ++_changes;
}
void GrowthManager::RemoveFromTreeGrowth(TreeGrowth& treeGrowth) {
    RemoveFirst(treeGrowths, treeGrowth.RefTo(treeGrowth));
    ++_changes;
}

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    // The sizes catch lists that scene data or a caller filled without the operations.
    if (_resolvedAt != _changes || _plants.size() != plantGrowths.size() || _trees.size() != treeGrowths.size()) {
        Resolve(plantGrowths, _plants);
        Resolve(treeGrowths, _trees);
        _resolvedAt = _changes;
    }
    Walk(GetHost(), _plants);
    Walk(GetHost(), _trees);
}

}  // namespace Sim
