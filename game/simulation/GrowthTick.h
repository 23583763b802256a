#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"

namespace Sim {

// What a daytime tick reads of a growing plant or tree and what its growth attempt changes.
// The component holds it; the growth registry keeps, in its walk order, a code of what the
// next tick needs of it (Code): the walk over a large world then reads a byte per plant
// instead of waiting on each component's cache lines.
struct GrowthTick {
    bool canGrow = true;
    float currentAge = 0;
    float maxAge = 0;
    float chanceToGrowth = 0;  // a growth attempt succeeds when a roll of 0 to 100 is at least this

    // Whether a tick draws a growth roll for it.
    bool Draws() const { return canGrow && currentAge < maxAge; }
    bool Succeeds(int roll) const { return chanceToGrowth <= float(roll); }
    // One growth attempt: whether it aged.
    bool Grow(engine::Random& random) {
        if (!Draws() || !Succeeds(random.Range(0, 101))) return false;
        currentAge += 1;
        return true;
    }

    // The least roll of 0 to 100 that a chance lets succeed; 101 when none does (a chance
    // above 100, or not a number). A roll r succeeds exactly when r >= LeastRoll(chance).
    static std::uint8_t LeastRoll(float chance) {
        if (chance <= 0) return 0;
        if (!(chance <= 100)) return 101;
        return std::uint8_t(std::ceil(chance));
    }
    static constexpr std::uint8_t kNoDraw = 0xff;
    // The most growths (or ripening steps) the registry's walk owes one plant or tree.
    static constexpr int kMostOwed = 255;
    // The whole growths from a whole age after which age + lead + growths stays surely below
    // border * maxAge (below it even after rounding the ratio), at most kMostOwed: how far the
    // registry may count a plant's or tree's growths without stepping them.
    static int GrowthsSurelyBelow(double border, float maxAge, float age, int lead) {
        const double surelyInside = border * double(maxAge) * (1 - 1e-6);
        const double inside = std::ceil(surelyInside - double(age) - lead) - 1;
        return inside >= kMostOwed ? kMostOwed : inside > 0 ? int(inside) : 0;
    }
    // What the registry's walk needs of the next tick: the least roll that grows it, or
    // kNoDraw when it draws none.
    std::uint8_t Code() const { return Draws() ? LeastRoll(chanceToGrowth) : kNoDraw; }

    friend bool operator==(const GrowthTick&, const GrowthTick&) = default;
};

}  // namespace Sim
