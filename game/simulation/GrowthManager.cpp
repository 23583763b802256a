#include "game/simulation/GrowthManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/Host.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

namespace {
// How many places ahead a walk asks the memory for the component it will step: about one
// memory latency of walking. The components lie in creation order, but a walk over thousands
// still waits on memory without it.
constexpr std::size_t kPrefetchAhead = 40;

// A component's layout is its compiler's, but the walk's reach must keep up with the fields a
// tick reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(PlantGrowth, chanceToGrowth) + sizeof(float) <= PlantGrowth::kTickBytes);
static_assert(offsetof(TreeGrowth, chanceToRipe) + sizeof(float) <= TreeGrowth::kTickBytes);
#pragma GCC diagnostic pop

template <class T>
void RemoveFirst(std::vector<engine::ComponentRef<T>>& list, const engine::ComponentRef<T>& entry) {
    if (auto it = std::find(list.begin(), list.end(), entry); it != list.end()) list.erase(it);
}

// Makes the group match the list when something other than the operations changed the list.
template <class T>
void Mirror(engine::Groups& groups, const std::vector<engine::ComponentRef<T>>& list, GrowthManager::Members& m) {
    if (m.group && m.mirrored == list.size()) return;
    groups.Release(m.group);
    m.group = groups.Create();
    for (const auto& entry : list)
        if (T* component = entry.Get()) groups.Add(m.group, *component);
    m.mirrored = list.size();
}

// Steps every member in group order; places of objects that went are empty and passed over.
// A fault in one entity's step is logged for that entity and the walk goes on. Places are
// read afresh at each step because a step may add members.
template <class T>
void StepAll(engine::Host& host, engine::GroupId group) {
    const std::vector<engine::Component*>& members = host.GetGroups().Members(group);
    const std::size_t n = members.size();
    engine::Random& random = host.GetRandom();
    const std::size_t prefetchEnd = n > kPrefetchAhead ? n - kPrefetchAhead : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < prefetchEnd) {
            // Both ends of what a tick reads: the part may cross into the next cache line.
            if (const auto* ahead = reinterpret_cast<const char*>(members[i + kPrefetchAhead])) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + T::kTickBytes - 1);
            }
        }
        auto* entity = static_cast<T*>(members[i]);
        if (!entity) continue;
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
    engine::Groups& groups = GetHost().GetGroups();
    Mirror(groups, plantGrowths, _plants);
    plantGrowths.push_back(engine::RefTo(plantGrowth));
    groups.Add(_plants.group, plantGrowth);
    _plants.mirrored = plantGrowths.size();
}
void GrowthManager::RemoveFromPlantGrowth(PlantGrowth& plantGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    Mirror(groups, plantGrowths, _plants);
    RemoveFirst(plantGrowths, engine::RefTo(plantGrowth));
    groups.RemoveFirst(_plants.group, plantGrowth);
    _plants.mirrored = plantGrowths.size();
}
void GrowthManager::AddToTreeGrowth(TreeGrowth& treeGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    Mirror(groups, treeGrowths, _trees);
    treeGrowths.push_back(engine::RefTo(treeGrowth));
    groups.Add(_trees.group, treeGrowth);
    _trees.mirrored = treeGrowths.size();
}
void GrowthManager::RemoveFromTreeGrowth(TreeGrowth& treeGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    Mirror(groups, treeGrowths, _trees);
    RemoveFirst(treeGrowths, engine::RefTo(treeGrowth));
    groups.RemoveFirst(_trees.group, treeGrowth);
    _trees.mirrored = treeGrowths.size();
}

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    engine::Groups& groups = GetHost().GetGroups();
    Mirror(groups, plantGrowths, _plants);
    Mirror(groups, treeGrowths, _trees);
    StepAll<PlantGrowth>(GetHost(), _plants.group);
    {
        _walking = true;
        struct EndWalk {
            bool& walking;
            ~EndWalk() { walking = false; }
        } endWalk{_walking};
        StepAll<TreeGrowth>(GetHost(), _trees.group);
    }
    const std::uint64_t frame = GetTime().frameCount;
    _tickAfterTick = _tickFrame + 1 == frame;
    _tickFrame = frame;
}

void GrowthManager::Animate(PlantGrowth& plant, float progress) {
    _animations.push_back({engine::RefTo(plant), progress, GetTime().frameCount});
}

// A plant that went takes its animations with it; one begun in this frame (a tick's) has had
// its step.
void GrowthManager::StepAnimations() {
    const std::uint64_t frame = GetTime().frameCount;
    std::size_t kept = 0;
    for (Animation& a : _animations) {
        PlantGrowth* plant = a.plant.Get();
        if (!plant) continue;
        if (a.begun < frame && !plant->StepAnimation(a.progress)) continue;
        _animations[kept++] = a;
    }
    _animations.resize(kept);
}

void GrowthManager::Defer(TreeGrowth& tree, int change) { _pending.push_back({engine::RefTo(tree), change}); }

// After the frame's routines, so it is known whether the tick ran in this frame: its walk is
// the larger part of such a frame, so the changes wait for the frames between ticks. When
// every frame ticks (a slow frame rate), every frame makes its share.
void GrowthManager::OnAfterFrame() {
    if (!_animations.empty()) StepAnimations();
    const bool ticked = _tickFrame == GetTime().frameCount;
    if (PendingChanges() && (!ticked || _tickAfterTick)) MakePending();
}

// The share is per frame, set from what waits then. A tree that went meanwhile is passed over;
// a fault in one change is logged for its tree.
void GrowthManager::MakePending() {
    const std::uint64_t frame = GetTime().frameCount;
    if (frame != _frame) {
        _frame = frame;
        _madeThisFrame = 0;
        _shareThisFrame = std::max(kChangesPerFrame, (PendingChanges() + kSpreadFrames - 1) / kSpreadFrames);
    }
    while (_nextPending < _pending.size() && _madeThisFrame < _shareThisFrame) {
        const Change next = _pending[_nextPending++];
        TreeGrowth* tree = next.tree.Get();
        if (!tree) continue;
        ++_madeThisFrame;
        GetHost().Guard(*tree, "grow", [tree, &next] {
            if (next.change == kDropCrops) tree->DropCrops();
            else tree->ShowModel(next.change);
        });
    }
    // Made changes leave the front once they are half the list.
    if (_nextPending * 2 >= _pending.size()) {
        _pending.erase(_pending.begin(), _pending.begin() + std::ptrdiff_t(_nextPending));
        _nextPending = 0;
    }
}

void GrowthManager::OnDestroy() {
    engine::Groups& groups = GetHost().GetGroups();
    groups.Release(std::exchange(_plants.group, 0));
    groups.Release(std::exchange(_trees.group, 0));
}

}  // namespace Sim
