#pragma once
#include "engine/scene/Declaration.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

class GrowthManager;

// The game's global set-up (frame rate, item types) and the day flag: each tick re-tests day
// or night on the sky's time, then hands the tick to the growth registry.
class GlobalManager : public engine::Component {
    HOMESTEAD_COMPONENT(GlobalManager)
public:
    static void Declare(engine::Declaration<GlobalManager>& d);

    bool isDay = false;
    engine::ComponentRef<platform::SkyRenderer> skyRenderer;
    engine::ComponentRef<GrowthManager> growthManager;

    bool IsDay() const { return isDay; }
    // The day test, then one growth tick.
    void Tick();
    void CheckIsDay();
    // Whether a sky time (days; the fraction is the time of day) is day: the fraction lies
    // in [0.2, 0.75], compared in single precision. Negative times and NaN are night.
    static bool IsDayTime(float skyTime);

    void OnCreate() override;
};

}  // namespace Sim
