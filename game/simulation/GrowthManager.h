#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Declaration.h"
#include "engine/scene/Groups.h"
#include "game/simulation/GrowthTick.h"
#include "game/simulation/TickCodes.h"
#include "game/simulation/TreeTick.h"

namespace Sim {

class GlobalManager;
class PlantGrowth;
class TreeGrowth;

// The scene's registry of everything that grows. On each daytime tick every registered plant,
// then every registered tree, takes one growth step, in registration order.
//
// The walk reads the registry's codes of what each next tick needs (TickCodes), with the random
// generator in a local copy: the rolls of a list come first, then those that succeeded settle
// in the same order (settling draws nothing and changes no other member). Most successes are
// owed to their plant or tree at its place; only one that shows (a stage begun, a ripening
// restarted) touches the member. A tree that may enter a stage or drop crops in this tick
// steps itself in its turn.
//
// The trees' stage models and crop drops that the walk asks for are made after it, in the
// order asked, kChangesPerFrame in one frame, or a kSpreadFrames-th of those waiting when
// that is more: the trees of a world come of age in waves, and a wave's tick would otherwise
// make hundreds of objects at once. They are made in the after-frame steps of the frames
// between ticks (a frame that ticks has the walk to do; it makes changes only when the frame
// before it ticked too), so a tree may show its new stage a few frames late (the share grows
// with the backlog, so a large world's wave is spread, not put off); its age, stage flags and
// ripening are settled in the tick itself.
class GrowthManager final : public engine::Component {
    HOMESTEAD_COMPONENT(GrowthManager)
public:
    static void Declare(engine::Declaration<GrowthManager>& d);

    // Registration order; an object added twice is listed (and stepped) twice. Change them
    // through the operations below: each list has a host group and its codes beside it that
    // the walks step, and the operations keep them alike. Entries whose object went stay in
    // the lists.
    std::vector<engine::ComponentRef<PlantGrowth>> plantGrowths;
    std::vector<engine::ComponentRef<TreeGrowth>> treeGrowths;
    engine::ComponentRef<GlobalManager> _global;

    void AddToPlantGrowth(PlantGrowth& plantGrowth);
    void RemoveFromPlantGrowth(PlantGrowth& plantGrowth);
    void AddToTreeGrowth(TreeGrowth& treeGrowth);
    void RemoveFromTreeGrowth(TreeGrowth& treeGrowth);
    // A listed plant's or tree's tick state changed (GrowthEdit): its code follows.
    void Refresh(const PlantGrowth& plant);
    void Refresh(const TreeGrowth& tree);
    // A listed plant or tree takes what the walk owes it.
    void Pay(PlantGrowth& plant);
    void Pay(TreeGrowth& tree);

    // One growth tick; nothing happens at night.
    void Tick();

    // Within a tick's tree walk: trees hand their model swaps and drops to Defer.
    bool IsWalking() const { return _walking; }
    static constexpr int kDropCrops = -1;
    // A stage model (state 0 to 3) or a drop (kDropCrops) for the tree, made in its turn.
    void Defer(TreeGrowth& tree, int change);
    static constexpr std::size_t kChangesPerFrame = 12;
    static constexpr std::size_t kSpreadFrames = 4;
    std::size_t PendingChanges() const { return _pending.size() - _nextPending; }

    // A plant's stage animation, its first step taken: stepped once a frame from the next frame
    // on, in the order begun, until it is over. A plant wave starts thousands at once, each of
    // which was a routine of its own.
    void Animate(PlantGrowth& plant, float progress);
    std::size_t Animations() const { return _animations.size(); }

    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    // Makes the deferred changes, oldest first, up to this frame's share.
    void MakePending();
    void StepAnimations();
    // The walks over the codes; a shared list's walk steps the members themselves.
    void StepPlants();
    void StepTrees();
    template <class T, class Code>
    const std::vector<engine::Component*>* PlacesToWalk(TickCodes<T, Code>& list);
    // The trees noted by the walk, from the list of places, settle their ticks.
    void SettleTrees(std::size_t from, std::size_t to);

    struct Change {
        engine::ComponentRef<TreeGrowth> tree;
        int change;
    };
    struct Animation {
        engine::ComponentRef<PlantGrowth> plant;
        float progress;
        std::uint64_t begun;  // the frame of its first step
    };
    // Each list's host group, the components its entries name in its order less those whose
    // object went, and their codes; a list that scene data or a caller filled directly is
    // taken over before the next walk.
    TickCodes<PlantGrowth, std::uint8_t> _plants;
    TickCodes<TreeGrowth, TreeCode> _trees;
    // A walk's places: those that draw, then those to settle, in order (for trees with the
    // outcomes of their rolls).
    std::vector<std::uint32_t> _places;
    std::vector<Animation> _animations;
    std::vector<Change> _pending;
    std::size_t _nextPending = 0;  // the changes before it are made
    std::size_t _madeThisFrame = 0, _shareThisFrame = 0;
    std::uint64_t _frame = 0;  // the host's frame count when the two were set
    std::uint64_t _tickFrame = ~std::uint64_t(0) - 1;  // the frame count at the last tick
    bool _tickAfterTick = false;  // the last tick came in the frame after the one before it
    bool _walking = false;
};

}  // namespace Sim
