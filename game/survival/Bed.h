#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// A bed (or a tent): sleeping in it from the evening on ends the day. The screen fades to
// black, the sky clock moves on to the next morning and the farmer wakes rested. Growth
// follows the sky's ticks, so the skipped night brings none, as a night awake would not.
class Bed : public engine::Component {
    HOMESTEAD_COMPONENT(Bed)
public:
    static void Declare(engine::Declaration<Bed>& d);

    float sleepFrom = 0.75f;   // the time of day from which the farmer may sleep (18:00)
    float wakeAt = 0.25f;      // the time of day the farmer wakes (06:00)
    float fadeSeconds = 0.6f;  // each way (the HUD's black screen-wide image)

    // The sky time at which sleeping at skyTime ends; skyTime itself when it is no time for sleep.
    double WakeTime(double skyTime) const;
    void Sleep();

private:
    engine::Routine SleepRoutine(double wake);
    void SetFade(float alpha);

    bool _sleeping = false;
};

}  // namespace Sim
