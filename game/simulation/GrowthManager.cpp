#include "game/simulation/GrowthManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/scene/Host.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

namespace {
// How many places ahead a walk asks the memory for a plant or tree it settles: about one
// memory latency of settling them.
constexpr std::size_t kPrefetchAhead = 16;

// What settling a tick touches of a plant or tree: from the end of the component's header to
// T::kSettledEnd.
template <class T>
void PrefetchForWrite(const engine::Component* member) {
    const auto* at = reinterpret_cast<const char*>(member);
    __builtin_prefetch(at + sizeof(engine::Component), 1);
    __builtin_prefetch(at + T::kSettledEnd - 1, 1);
}

template <class T>
void RemoveFirst(std::vector<engine::ComponentRef<T>>& list, const engine::ComponentRef<T>& entry) {
    if (auto it = std::find(list.begin(), list.end(), entry); it != list.end()) list.erase(it);
}

// The walk of a shared list (TickCodes): every member steps itself, in group order; places
// of objects that went are empty and passed over. A fault in one entity's step is logged for
// that entity and the walk goes on. Places are read afresh at each step because a step may
// add members.
template <class T>
void StepAll(engine::Host& host, engine::GroupId group) {
    const std::vector<engine::Component*>& members = host.GetGroups().Members(group);
    const std::size_t n = members.size();
    engine::Random& random = host.GetRandom();
    for (std::size_t i = 0; i < n; ++i) {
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
    _plants.Mirror(groups, plantGrowths, engine::RefTo(*this));
    plantGrowths.push_back(engine::RefTo(plantGrowth));
    _plants.Add(groups, plantGrowth);
    _plants.Matched(plantGrowths.size());
}
void GrowthManager::RemoveFromPlantGrowth(PlantGrowth& plantGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    _plants.Mirror(groups, plantGrowths, engine::RefTo(*this));
    RemoveFirst(plantGrowths, engine::RefTo(plantGrowth));
    _plants.Remove(groups, plantGrowth);
    _plants.Matched(plantGrowths.size());
}
void GrowthManager::AddToTreeGrowth(TreeGrowth& treeGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    _trees.Mirror(groups, treeGrowths, engine::RefTo(*this));
    treeGrowths.push_back(engine::RefTo(treeGrowth));
    _trees.Add(groups, treeGrowth);
    _trees.Matched(treeGrowths.size());
}
void GrowthManager::RemoveFromTreeGrowth(TreeGrowth& treeGrowth) {
    engine::Groups& groups = GetHost().GetGroups();
    _trees.Mirror(groups, treeGrowths, engine::RefTo(*this));
    RemoveFirst(treeGrowths, engine::RefTo(treeGrowth));
    _trees.Remove(groups, treeGrowth);
    _trees.Matched(treeGrowths.size());
}
void GrowthManager::Refresh(const PlantGrowth& plant) { _plants.Refresh(GetHost().GetGroups(), plant); }
void GrowthManager::Refresh(const TreeGrowth& tree) { _trees.Refresh(GetHost().GetGroups(), tree); }
void GrowthManager::Pay(PlantGrowth& plant) { _plants.Pay(GetHost().GetGroups(), plant); }
void GrowthManager::Pay(TreeGrowth& tree) { _trees.Pay(GetHost().GetGroups(), tree); }

void GrowthManager::Tick() {
    if (!engine::Require(_global, "_global").IsDay()) return;
    engine::Groups& groups = GetHost().GetGroups();
    _plants.Mirror(groups, plantGrowths, engine::RefTo(*this));
    _trees.Mirror(groups, treeGrowths, engine::RefTo(*this));
    StepPlants();
    {
        _walking = true;
        struct EndWalk {
            bool& walking;
            ~EndWalk() { walking = false; }
        } endWalk{_walking};
        StepTrees();
    }
    const std::uint64_t frame = GetTime().frameCount;
    _tickAfterTick = _tickFrame + 1 == frame;
    _tickFrame = frame;
}

// Before a walk over a list's codes: they take over what the host squeezed, and the walk's
// notes have room for every place. A shared list is walked here, each member stepping
// itself, and there are no places left to walk (null).
template <class T, class Code>
const std::vector<engine::Component*>* GrowthManager::PlacesToWalk(TickCodes<T, Code>& list) {
    engine::Groups& groups = GetHost().GetGroups();
    list.Sync(groups);
    if (!list.Dense()) {
        StepAll<T>(GetHost(), list.Group());
        return nullptr;
    }
    const std::vector<engine::Component*>& members = groups.Members(list.Group());
    _places.resize(members.size());
    return &members;
}

// The rolls first, over the codes, the generator a local copy of the host's: the places that
// draw are listed first, then each draws, the place of each plant that grew kept (both without
// a branch: which plants are full grown, and which grow, is random, and a branch on it in the
// loop that draws costs more than the draw). Then those settle in the same order: most are owed
// the growth (a byte at their place), the others take their age and show their stage.
void GrowthManager::StepPlants() {
    const std::vector<engine::Component*>* walked = PlacesToWalk(_plants);
    if (!walked) return;
    const std::vector<engine::Component*>& members = *walked;
    const std::size_t n = members.size();
    engine::Host& host = GetHost();
    std::uint32_t* places = _places.data();
    const std::uint8_t* codes = _plants.Codes();
    std::size_t drawing = 0;
    for (std::size_t i = 0; i < n; ++i) {
        HOMESTEAD_ASSERT(_plants.Agrees(members[i], i), "a plant's code in the growth registry is its state's");
        places[drawing] = std::uint32_t(i);
        drawing += codes[i] != GrowthTick::kNoDraw;  // an emptied place draws nothing either
    }
    std::size_t count = 0;
    engine::Random random = host.GetRandom();
    for (std::size_t k = 0; k < drawing; ++k) {
        const std::uint32_t place = places[k];
        places[count] = place;  // count <= k: the list is read before it is overwritten
        count += random.Range(0, 101) >= codes[place];
    }
    host.GetRandom() = random;
    std::size_t settled = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (!_plants.Owe(places[k], true, false)) places[settled++] = places[k];
    for (std::size_t k = 0; k < settled; ++k) {
        if (k + kPrefetchAhead < settled) PrefetchForWrite<PlantGrowth>(members[places[k + kPrefetchAhead]]);
        auto& plant = static_cast<PlantGrowth&>(*members[places[k]]);
        _plants.Settle(plant, places[k], [](GrowthTick& t) { t.currentAge += 1; });
        host.Guard(plant, "tick", [&plant] { plant.CalculateScale(); });
        _plants.Settled(plant, places[k]);
    }
}

namespace {
// A noted tree's place and the outcomes of its rolls, in one word.
constexpr std::uint32_t kGrew = 1u << 31, kRipened = 1u << 30, kPlace = kRipened - 1;
}  // namespace

// A tree whose code needs no tree (most ticks of most trees) draws its rolls here and is noted
// when one succeeded or its ripening restarts; one that may enter a stage or drop crops steps
// itself in its turn, with the trees noted before it settled first and the host's generator
// where the walk's is.
void GrowthManager::StepTrees() {
    const std::vector<engine::Component*>* walked = PlacesToWalk(_trees);
    if (!walked) return;
    const std::vector<engine::Component*>& members = *walked;
    const std::size_t n = members.size();
    engine::Host& host = GetHost();
    std::size_t count = 0, settled = 0;
    const TreeCode* codes = _trees.Codes();
    std::uint32_t* places = _places.data();
    engine::Random random = host.GetRandom();
    for (std::size_t i = 0; i < n; ++i) {
        HOMESTEAD_ASSERT(_trees.Agrees(members[i], i), "a tree's code in the growth registry is its state's");
        const TreeCode code = codes[i];  // an emptied place draws nothing and needs no tree
        if (code.needsTree) {
            SettleTrees(settled, count);
            settled = count;
            host.GetRandom() = random;
            auto& tree = static_cast<TreeGrowth&>(*members[i]);
            host.Guard(tree, "tick", [&tree, &host] { tree.Tick(host.GetRandom()); });
            random = host.GetRandom();
            codes = _trees.Codes();  // read afresh, as after any step that might change the lists
            places = _places.data();
            continue;
        }
        std::uint32_t noted = std::uint32_t(i);
        if (code.grow != GrowthTick::kNoDraw && random.Range(0, 101) >= code.grow) noted |= kGrew;
        if (code.ripen != GrowthTick::kNoDraw && random.Range(0, 101) >= code.ripen) noted |= kRipened;
        places[count] = noted;
        count += noted != i || code.restarts;
    }
    host.GetRandom() = random;
    SettleTrees(settled, count);
}

// Most are owed what they grew and ripened; the others, and those whose ripening restarts,
// settle their ticks.
void GrowthManager::SettleTrees(std::size_t from, std::size_t to) {
    const std::vector<engine::Component*>& members = GetHost().GetGroups().Members(_trees.Group());
    const TreeCode* codes = _trees.Codes();
    std::uint32_t* places = _places.data();
    std::size_t settled = from;
    for (std::size_t k = from; k < to; ++k) {
        const std::uint32_t noted = places[k], place = noted & kPlace;
        if (!codes[place].restarts && _trees.Owe(place, noted & kGrew, noted & kRipened)) continue;
        places[settled++] = noted;
    }
    for (std::size_t k = from; k < settled; ++k) {
        if (k + kPrefetchAhead < settled) PrefetchForWrite<TreeGrowth>(members[places[k + kPrefetchAhead] & kPlace]);
        const std::uint32_t noted = places[k], place = noted & kPlace;
        auto& tree = static_cast<TreeGrowth&>(*members[place]);
        _trees.Settle(tree, place, [noted](TreeTick& t) { t.Settle(noted & kGrew, noted & kRipened); });
        _trees.Settled(tree, place);
    }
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
    _plants.Release(groups);
    _trees.Release(groups);
}

}  // namespace Sim
