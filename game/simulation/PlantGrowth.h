#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Random.h"
#include "engine/scene/Declaration.h"

namespace Sim {

class GrowthManager;

// A plant that ages on daytime ticks and shows its age in four size stages, each reached
// with a half-second size animation.
class PlantGrowth : public engine::Component {
    HOMESTEAD_COMPONENT(PlantGrowth)
public:
    static void Declare(engine::Declaration<PlantGrowth>& d);

    bool canGrow = true;
    bool canUseDung = true;
    float currentAge = 0;
    float maxAge = 0;
    float chanceToGrowth = 0;  // a growth attempt succeeds when a roll of 0 to 100 is at least this
    // The component's first bytes hold everything a tick reads (the fields above): the
    // registry's walk asks the memory for them ahead.
    static constexpr std::size_t kTickBytes = 48;
    engine::ObjectRef growingPart;  // what the stages scale; none: the whole plant

    float GetAgeRatio() const { return currentAge / maxAge; }
    // The registry's step: one growth attempt.
    void Tick() { Tick(GetRandom()); }
    void Tick(engine::Random& random) { Grow(random); }
    void Grow() { Grow(GetRandom()); }
    // Inline: the registry's walk runs it for every plant on every daytime tick.
    void Grow(engine::Random& random) {
        if (!canGrow || !(currentAge < maxAge)) return;
        const int roll = random.Range(0, 101);
        if (chanceToGrowth <= float(roll)) {
            currentAge += 1;
            CalculateScale();
        }
    }
    // Starts the animation of the stage the age ratio has entered, if it is a new one.
    void CalculateScale();
    // Adds 2 to 4 units of age, up to maxAge; the stage follows with the next growth.
    void ApplyDung();
    // Harvested plants that stay: back to that age (kept within 0 to maxAge) with the stages
    // from there on to play again, starting with the one that age lies in.
    void Restart(float age);
    bool IsFullGrown() const { return !(currentAge < maxAge) && maxAge > 0; }
    // One step of a stage animation: its progress on by two a second of game time and the size
    // set between where the fields now point; whether it goes on.
    bool StepAnimation(float& progress);
    void AddToGrowthManager();
    void RemoveFromGrowthManager();

    void OnStart() override;

private:
    engine::Routine GrowAnimation();
    engine::GameObject& Grown();

    bool _isRipe = false;
    static constexpr float kStartScale = 0.15f;  // the size before the first stage
    float _scale = kStartScale;  // where the running stage animation starts
    float _nextScale = 0;    // the size of the last stage reached; 1 is full-grown
    bool _growedScale1 = false, _growedScale2 = false, _growedScale3 = false, _growedScale4 = false;
    engine::ComponentRef<GrowthManager> _growthManager;
};

}  // namespace Sim
