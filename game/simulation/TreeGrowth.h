#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Declaration.h"

namespace Sim {

class GrowthManager;

// A tree that ages on daytime ticks through seed, sprout, young and adult models and, when
// its template lets it ripen, drops one crop at each crop point; once every crop of a drop
// has been picked, its next ripening drops again. Model swaps and drops that come in the
// registry's walk are handed to the registry, which makes them within its budget per frame
// (GrowthManager::Defer); at any other time they happen at once.
class TreeGrowth : public engine::Component {
    HOMESTEAD_COMPONENT(TreeGrowth)
public:
    static void Declare(engine::Declaration<TreeGrowth>& d);

    // What a tick reads comes first and together, right after the component's own header: the
    // registry's walk over every tree of a world then waits on two cache lines per tree, not
    // on three or four spread over the whole component.
    bool canGrow = true;
    bool canUseDung = true;
    bool canRipe = false;

private:
    bool _isRipe = false;
    bool _harvestYielded = true;  // crops may still drop
    bool _cropsMade = false;
    bool _state1 = false, _state2 = false, _state3 = false, _state4 = false;
    // The last drop: its number and how many of its crops are left (and, above, whether it
    // made any). The crops say when they go, so a tick needs no look at them.
    std::uint32_t _drop = 0;
    std::uint32_t _cropsLeft = 0;

public:
    float currentAge = 0;
    float maxAge = 0;
    float currecnRipe = 0;  // ripening counter
    float maxRipe = 0;
    float chanceToGrowth = 0;  // an attempt succeeds when a roll of 0 to 100 is at least this
    float chanceToRipe = 0;
    // The bytes from the component's start to here: what the registry's walk asks for ahead.
    static constexpr std::size_t kTickBytes = 76;
    engine::TemplateRef crop;
    engine::TemplateRef seed, sprout, yountTree, adultTree;  // the stage models
    std::vector<engine::ObjectRef> cropPoins;                // where crops drop

    float GetAgeRatio() const { return currentAge / maxAge; }
    // The registry's step: a growth attempt, then, once adult, a ripening step.
    void Tick() { Tick(GetRandom()); }
    // Inline: the registry's walk runs it for every tree on every daytime tick.
    void Tick(engine::Random& random) {
        Grow(random);
        if (_state4 && canRipe) RipeCooldown(random);
    }
    void Grow() { Grow(GetRandom()); }
    void Grow(engine::Random& random) {
        if (!canGrow || !(currentAge < maxAge)) return;
        const int roll = random.Range(0, 101);
        if (chanceToGrowth <= float(roll)) {
            currentAge += 1;
            CalculateState();
        }
    }
    void CalculateState();
    // Replaces the stage model with the one of state 0 (seed) to 3 (adult).
    void Spawn(int state);
    // The work of Spawn and SpawnCrops once it is this tree's turn: the registry's.
    void ShowModel(int state);
    void DropCrops();
    // A crop of the given drop went (TreeCrop).
    void CropGone(std::uint32_t drop) {
        if (drop == _drop && _cropsLeft > 0) --_cropsLeft;
    }
    void RipeCooldown() { RipeCooldown(GetRandom()); }
    void RipeCooldown(engine::Random& random);
    void SpawnCrops();
    void ApplyDung();
    void AddToGrowthManager();
    void RemoveFromGrowthManager();
    bool IsAdult() const { return _state4; }
    bool IsRipe() const { return _isRipe; }
    bool HarvestYielded() const { return _harvestYielded; }
    engine::GameObject* StageModel() const { return _tree.Get(); }

    void OnStart() override;
    void OnDestroy() override;

private:
    engine::ObjectRef _tree;
    engine::ComponentRef<GrowthManager> _growthManager;
};

}  // namespace Sim
