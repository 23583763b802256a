#include "game/simulation/GrowthManager.h"

#include <algorithm>
#include <functional>

#include "engine/scene/Host.h"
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

constexpr std::size_t kReportedBeforeRebuild = 1024;

// The list stays the truth; the walk mirrors it entry by entry and is rebuilt whenever the
// list changed.
template <class T>
void Resolve(const engine::ComponentRef<GrowthManager>& registry, const std::vector<engine::ComponentRef<T>>& list,
             GrowthManager::Walk<T>& walk) {
    walk.components.resize(list.size());
    walk.refs = list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        T* component = list[i].Get();
        walk.components[i] = component && component->ReportsDestructionTo(registry) ? component : nullptr;
    }
}

// Reported components keep their entries, stepped through their handles from now on: until
// the end of the frame their objects still exist.
template <class T>
void DropPointers(const std::vector<const engine::Component*>& sortedReported, GrowthManager::Walk<T>& walk) {
    for (T*& component : walk.components)
        if (component && std::binary_search(sortedReported.begin(), sortedReported.end(), component,
                                            std::less<const engine::Component*>()))
            component = nullptr;
}

// Steps every entry whose object still exists, in list order. Nothing unregisters a plant or
// tree whose object went, so gone entries are passed over rather than stepped. A fault in one
// entity's step is logged for that entity and the walk goes on. Entries are indexed afresh at
// each step because a step may reach code that rebuilds the walk.
template <class T>
void StepAll(engine::Host& host, const GrowthManager::Walk<T>& walk) {
    const std::size_t n = walk.components.size();
    engine::Random& random = host.GetRandom();
    const std::size_t prefetchEnd = n > kPrefetchAhead ? n - kPrefetchAhead : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < prefetchEnd) __builtin_prefetch(walk.components[i + kPrefetchAhead]);
        T* entity = walk.components[i];
        if (!entity && !(entity = walk.refs[i].Get())) continue;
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

// Many at once (a scene unload, or nights without a tick) are cheaper as one rebuild.
void GrowthManager::Forget(const engine::Component& component) {
    if (_reported.size() < kReportedBeforeRebuild) {
        _reported.push_back(&component);
    } else {
        _reported.clear();
        ++_changes;
    }
}

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    // The sizes catch lists that scene data or a caller filled without the operations.
    if (_resolvedAt != _changes || _plants.components.size() != plantGrowths.size() ||
        _trees.components.size() != treeGrowths.size()) {
        const engine::ComponentRef<GrowthManager> self = RefTo(*this);
        Resolve(self, plantGrowths, _plants);
        Resolve(self, treeGrowths, _trees);
        _resolvedAt = _changes;
        _reported.clear();  // a rebuilt walk already leaves them out
    } else if (!_reported.empty()) {
        std::sort(_reported.begin(), _reported.end(), std::less<const engine::Component*>());
        DropPointers(_reported, _plants);
        DropPointers(_reported, _trees);
        _reported.clear();
    }
    StepAll(GetHost(), _plants);
    StepAll(GetHost(), _trees);
}

}  // namespace Sim
