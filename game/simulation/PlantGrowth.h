#pragma once
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Random.h"
#include "engine/scene/Declaration.h"
#include "game/simulation/GrowthEdit.h"
#include "game/simulation/GrowthTick.h"

namespace Sim {

class GrowthManager;
template <class T, class Code>
class TickCodes;

// A plant that ages on daytime ticks and shows its age in four size stages, each reached
// with a half-second size animation.
class PlantGrowth : public engine::Component {
    HOMESTEAD_COMPONENT(PlantGrowth)
public:
    static void Declare(engine::Declaration<PlantGrowth>& d);

    // What a tick reads (canGrow, currentAge, maxAge, chanceToGrowth): changed only through
    // EditGrowth, so that the growth registry's code of it follows. Both take the growths the
    // registry owes the plant first (TickCodes), as every reader of its age does.
    const GrowthTick& Growth() const {
        PayOwed();
        return _tick;
    }
    GrowthEdit<PlantGrowth> EditGrowth() {
        PayOwed();
        return GrowthEdit<PlantGrowth>(*this);
    }
    // Scene data, template copies and the dump use the fields by name: the plant is paid what
    // it is owed before, and the registry's code follows a write.
    void BeforeFieldsUsed() const { PayOwed(); }
    void OnFieldsWritten() { Publish(); }

    float GetAgeRatio() const {
        PayOwed();
        return _tick.currentAge / _tick.maxAge;
    }
    // One growth attempt, as the walk of a registry without its code takes it.
    void Tick() { Tick(GetRandom()); }
    void Tick(engine::Random& random) { Grow(random); }
    void Grow() { Grow(GetRandom()); }
    void Grow(engine::Random& random) {
        if (EditGrowth()->Grow(random)) CalculateScale();
    }
    // Starts the animation of the stage the age ratio has entered, if it is a new one.
    void CalculateScale();
    // Adds 2 to 4 units of age, up to maxAge; the stage follows with the next growth.
    void ApplyDung();
    // Harvested plants that stay: back to that age (kept within 0 to maxAge) with the stages
    // from there on to play again, starting with the one that age lies in.
    void Restart(float age);
    bool IsFullGrown() const {
        PayOwed();
        return !(_tick.currentAge < _tick.maxAge) && _tick.maxAge > 0;
    }
    // One step of a stage animation: its progress on by two a second of game time and the size
    // set between where the fields now point; whether it goes on.
    bool StepAnimation(float& progress);
    void AddToGrowthManager();
    void RemoveFromGrowthManager();

    void OnStart() override;

    // How many of the next growths would change nothing but the age (no stage begins and the
    // plant goes on drawing rolls), up to GrowthTick::kMostOwed: the registry's walk may owe
    // them (TickCodes).
    std::uint8_t OwableGrowths() const;

private:
    friend class GrowthEdit<PlantGrowth>;
    friend class TickCodes<PlantGrowth, std::uint8_t>;
    // Renews the code of the tick state in the registry that keeps it.
    void Publish();
    // Takes the growths the registry owes it. Const: the age a reader sees is the one it had.
    void PayOwed() const;
    void TakeGrowths(int growths) {
        for (int i = 0; i < growths; ++i) _tick.currentAge += 1;  // one at a time, as they were drawn
    }
    // The stage (1 to 4) that a growth to age ratio r begins, 0 when none does.
    int StageBegun(float r) const;
    engine::Routine GrowAnimation();
    engine::GameObject& Grown();

    // First after the component's header, with what CalculateScale reads: a growth that the
    // registry's walk settles touches the 32 bytes up to kSettledEnd, one cache line.
    GrowthTick _tick;
    bool _isRipe = false;
    bool _growedScale1 = false, _growedScale2 = false, _growedScale3 = false, _growedScale4 = false;
    static constexpr float kStartScale = 0.15f;  // the size before the first stage
    float _scale = kStartScale;  // where the running stage animation starts
    float _nextScale = 0;    // the size of the last stage reached; 1 is full-grown

public:
    static constexpr std::size_t kSettledEnd = 64;
    bool canUseDung = true;
    engine::ObjectRef growingPart;  // what the stages scale; none: the whole plant

private:
    std::uint32_t _tickSlot = 0;  // its place in the registry's codes, plus one; 0: none
    engine::ComponentRef<GrowthManager> _growthManager;
};

}  // namespace Sim
