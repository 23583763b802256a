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

// How many entries ahead a walk asks the memory for the component it will step: about one
// memory latency of walking. The components lie in creation order, but a walk over thousands
// still waits on memory without it.
constexpr std::size_t kPrefetchAhead = 16;

// The list stays the truth; the walk mirrors it entry by entry and is rebuilt whenever the
// list changed or a listed component reported its destruction.
template <class T>
void Resolve(const GrowthManager& registry, const std::vector<engine::ComponentRef<T>>& list,
             GrowthManager::Walk<T>& walk) {
    walk.components.resize(list.size());
    walk.objects.resize(list.size());
    walk.checked = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        T* component = list[i].Get();
        walk.components[i] = component;
        walk.objects[i] = component ? list[i].Object() : engine::ObjectRef();
        if (component && !component->ReportsDestructionTo(registry)) walk.checked = true;
    }
}

// Steps every entry whose object still exists, in list order. Nothing unregisters a plant or
// tree whose object went, so gone entries are passed over rather than stepped. A fault in one
// entity's step is logged for that entity and the walk goes on. Entries are indexed afresh at
// each step because a step may reach code that rebuilds the walk.
template <class T>
void StepAll(engine::Host& host, const GrowthManager::Walk<T>& walk) {
    const std::size_t n = walk.components.size();
    engine::Random& random = host.GetRandom();
    const bool checked = walk.checked;
    const std::size_t prefetchEnd = n > kPrefetchAhead ? n - kPrefetchAhead : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < prefetchEnd) __builtin_prefetch(walk.components[i + kPrefetchAhead]);
        T* entity = walk.components[i];
        if (!entity || (checked && !walk.objects[i].Get())) continue;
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

void GrowthManager::Forget() { ++_changes; }

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    // The sizes catch lists that scene data or a caller filled without the operations.
    if (_resolvedAt != _changes || _plants.components.size() != plantGrowths.size() ||
        _trees.components.size() != treeGrowths.size()) {
        Resolve(*this, plantGrowths, _plants);
        Resolve(*this, treeGrowths, _trees);
        _resolvedAt = _changes;
    }
    StepAll(GetHost(), _plants);
    StepAll(GetHost(), _trees);
}

}  // namespace Sim
