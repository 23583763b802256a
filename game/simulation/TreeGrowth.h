#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Declaration.h"
#include "game/simulation/GrowthEdit.h"
#include "game/simulation/TreeTick.h"

namespace Sim {

class GrowthManager;
template <class T, class Code>
class TickCodes;

// A tree that ages on daytime ticks through seed, sprout, young and adult models and, when
// its template lets it ripen, drops one crop at each crop point; once every crop of a drop
// has been picked, its next ripening drops again. Model swaps and drops that come in the
// registry's walk are handed to the registry, which makes them within its budget per frame
// (GrowthManager::Defer); at any other time they happen at once.
class TreeGrowth : public engine::Component {
    HOMESTEAD_COMPONENT(TreeGrowth)
public:
    static void Declare(engine::Declaration<TreeGrowth>& d);

private:
    // First after the component's header: a tick that the registry's walk settles touches
    // the bytes up to kSettledEnd.
    TreeTick _tick;

public:
    static constexpr std::size_t kSettledEnd = 72;
    bool canUseDung = true;
    engine::TemplateRef crop;
    engine::TemplateRef seed, sprout, yountTree, adultTree;  // the stage models
    std::vector<engine::ObjectRef> cropPoins;                // where crops drop

    // What a tick reads and changes (growth, stage flags, ripening): changed only through
    // EditGrowth, so that the growth registry's code of it follows. Both take what the
    // registry owes the tree first (TickCodes), as every reader of its state does.
    const TreeTick& Growth() const {
        PayOwed();
        return _tick;
    }
    GrowthEdit<TreeGrowth> EditGrowth() {
        PayOwed();
        return GrowthEdit<TreeGrowth>(*this);
    }
    // Scene data, template copies and the dump use the fields by name: the tree is paid what
    // it is owed before, and the registry's code follows a write.
    void BeforeFieldsUsed() const { PayOwed(); }
    void OnFieldsWritten() { Publish(); }

    float GetAgeRatio() const { return Growth().currentAge / _tick.maxAge; }
    // The registry's step: a growth attempt, then, once adult, a ripening step.
    void Tick() { Tick(GetRandom()); }
    void Tick(engine::Random& random) {
        Grow(random);
        if (_tick.Ripens()) RipeCooldown(random);
    }
    void Grow() { Grow(GetRandom()); }
    void Grow(engine::Random& random) {
        if (EditGrowth()->Grow(random)) CalculateState();
    }
    void CalculateState();
    // Replaces the stage model with the one of state 0 (seed) to 3 (adult).
    void Spawn(int state);
    // The work of Spawn and SpawnCrops once it is this tree's turn: the registry's.
    void ShowModel(int state);
    void DropCrops();
    // A crop of the given drop went (TreeCrop).
    void CropGone(std::uint32_t drop) {
        if (drop == _drop && _tick.cropsLeft > 0) --EditGrowth()->cropsLeft;
    }
    void RipeCooldown() { RipeCooldown(GetRandom()); }
    void RipeCooldown(engine::Random& random) {
        if (EditGrowth()->Ripen(random)) SpawnCrops();
    }
    void SpawnCrops();
    void ApplyDung();
    void AddToGrowthManager();
    void RemoveFromGrowthManager();
    bool IsAdult() const { return Growth().state4; }
    bool IsRipe() const { return Growth().isRipe; }
    bool HarvestYielded() const { return Growth().harvestYielded; }
    engine::GameObject* StageModel() const { return _tree.Get(); }

    void OnStart() override;
    void OnDestroy() override;

    // How many of the next growths, and of the next successful ripening steps, change nothing
    // but the age or the ripening count and leave the registry's code of the tree as it is
    // (no stage to enter, no crops to drop), up to GrowthTick::kMostOwed: the registry's walk
    // may owe them (TickCodes).
    std::uint8_t OwableGrowths() const;
    std::uint8_t OwableRipenings() const;

private:
    friend class GrowthEdit<TreeGrowth>;
    friend class TickCodes<TreeGrowth, TreeCode>;
    // Renews the code of the tick state in the registry that keeps it.
    void Publish();
    // Takes what the registry owes it. Const: a reader sees the state it had.
    void PayOwed() const;
    void TakeGrowths(int growths) {
        for (int i = 0; i < growths; ++i) _tick.currentAge += 1;  // one at a time, as they were drawn
    }
    void TakeRipenings(int steps) {
        for (int i = 0; i < steps; ++i) _tick.currecnRipe = ClampFromZero(_tick.currecnRipe + 1, _tick.maxRipe);
    }

    std::uint32_t _tickSlot = 0;  // its place in the registry's codes, plus one; 0: none
    std::uint32_t _drop = 0;      // the number of the last drop
    engine::ObjectRef _tree;
    engine::ComponentRef<GrowthManager> _growthManager;
};

}  // namespace Sim
