#pragma once
#include <cstdint>

#include "game/simulation/GrowthTick.h"
#include "game/simulation/Registration.h"

namespace Sim {

// What the registry's walk needs of a tree's next tick (TreeTick::Code): the least roll of
// each roll it draws (GrowthTick::kNoDraw: not drawn), whether the tick restarts its
// ripening, and whether it may need the tree itself (a stage to enter, crops to drop), in
// which case the tree steps itself.
struct TreeCode {
    std::uint8_t grow = GrowthTick::kNoDraw;
    std::uint8_t ripen = GrowthTick::kNoDraw;
    bool restarts = false;
    bool needsTree = false;

    friend bool operator==(const TreeCode&, const TreeCode&) = default;
};

// What a daytime tick reads of a tree and changes: its growth, its stage flags and its
// ripening.
struct TreeTick : GrowthTick {
    float currecnRipe = 0;  // ripening counter
    float maxRipe = 0;
    float chanceToRipe = 0;
    std::uint32_t cropsLeft = 0;  // of the last drop; the crops say when they go
    bool canRipe = false;
    bool isRipe = false;
    bool harvestYielded = true;  // crops may still drop
    bool cropsMade = false;      // the last drop made any
    bool state1 = false, state2 = false, state3 = false, state4 = false;

    // Adult trees that bear take a ripening step each tick.
    bool Ripens() const { return state4 && canRipe; }

    // The stage a growth to this age enters, 0 (seed) to 3 (adult), or -1. Trees take only
    // the inside of each band: exactly a quarter or a half shows nothing new, and the adult
    // model comes only at maxAge.
    int StageEntered() const { return StageEnteredAt(currentAge); }
    int StageEnteredAt(float age) const {
        if (state4) return -1;
        const float x = age / maxAge;
        if (x < 0.25f && !state1) return 0;
        if (x > 0.25f && x < 0.5f && !state2) return 1;
        if (x > 0.5f && x < 0.75f && !state3) return 2;
        if (x == 1) return 3;
        return -1;
    }
    // The lower border of the first band above ratio x that may still begin a stage (one not
    // entered yet), or 1, the full age, when none may.
    double NextStageBorder(float x) const {
        if (!state4) {
            if (x < 0.25f && !state2) return 0.25;
            if (x < 0.5f && !state3) return 0.5;
        }
        return 1.0;
    }
    void EnterStage(int stage) {
        bool* flags[] = {&state1, &state2, &state3, &state4};
        *flags[stage] = true;
    }

    // Picked clean, the tree starts ripening anew for its next crop.
    bool PickedClean() const { return !harvestYielded && cropsMade && cropsLeft == 0; }
    void RestartIfPickedClean() {
        if (!PickedClean()) return;
        cropsMade = false;
        harvestYielded = true;
        isRipe = false;
        currecnRipe = 0;
    }
    // One ripening step, its roll a success or not: whether the crops drop now.
    bool Ripen(bool succeeded) {
        RestartIfPickedClean();
        if (succeeded) {
            if (currecnRipe < maxRipe) {
                currecnRipe = ClampFromZero(currecnRipe + 1, maxRipe);
            } else {
                isRipe = true;
                currecnRipe = 0;
            }
        }
        if (!isRipe || !harvestYielded) return false;
        isRipe = false;
        return true;
    }
    bool Ripen(engine::Random& random) { return Ripen(chanceToRipe <= float(random.Range(0, 101))); }

    // Whether this tick, whatever its rolls, may enter a stage (a model to make) or drop crops.
    bool MayNeedTree() const {
        if (Draws() && StageEnteredAt(currentAge + 1) >= 0) return true;
        if (!Ripens()) return false;
        TreeTick next = *this;
        next.RestartIfPickedClean();
        return next.harvestYielded && (next.isRipe || !(next.currecnRipe < next.maxRipe));
    }
    TreeCode Code() const {
        if (MayNeedTree()) return {.needsTree = true};
        return {Draws() ? LeastRoll(chanceToGrowth) : kNoDraw, Ripens() ? LeastRoll(chanceToRipe) : kNoDraw,
                Ripens() && PickedClean(), false};
    }
    // The tick of a tree whose code needs no tree, from the outcomes of its rolls.
    void Settle(bool grew, bool ripened) {
        if (grew) currentAge += 1;
        if (Ripens()) Ripen(ripened);
    }

    friend bool operator==(const TreeTick&, const TreeTick&) = default;
};

}  // namespace Sim
