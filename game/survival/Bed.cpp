/*
 * Runs a night's sleep as a routine between two fades. Sleep asks WakeTime for the target and
 * starts the routine only when that differs from the present time; the routine darkens the HUD
 * image, moves the sky clock, lets Needs account for the time slept, then brightens again.
 * _sleeping stays set throughout the routine, so a second Sleep meanwhile does nothing.
 */
#include "game/survival/Bed.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "engine/ui/UiImage.h"
#include "game/audio/Sounds.h"
#include "game/persistence/Calendar.h"
#include "game/survival/Needs.h"
#include "game/survival/SurvivalHud.h"
#include "game/ui/MessageFeed.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

void Bed::Declare(engine::Declaration<Bed>& d) {
    d.Field("sleepFrom", &Bed::sleepFrom)
        .Field("wakeAt", &Bed::wakeAt)
        .Field("fadeSeconds", &Bed::fadeSeconds)
        .State("_sleeping", &Bed::_sleeping)
        .Operation("Sleep", &Bed::Sleep);
}

// With the default hours, 3.8 gives 4.25, 3.1 gives 3.25, and 3.5 comes back unchanged.
double Bed::WakeTime(double skyTime) const {
    const double day = std::floor(skyTime);
    const double timeOfDay = skyTime - day;
    if (timeOfDay >= sleepFrom) return day + 1 + wakeAt;
    if (timeOfDay < wakeAt) return day + wakeAt;  // the small hours: still this night
    return skyTime;
}

void Bed::Sleep() {
    if (_sleeping) return;
    const auto* sky = platform::SkyRenderer::Current(GetHost());
    if (!sky) return;
    const double wake = WakeTime(sky->SkyTime());
    // An exact comparison is enough: outside the night WakeTime hands back its argument untouched.
    if (wake == sky->SkyTime()) {
        ShowMessage(GetHost(), "Too early to sleep: the bed is for the night, from " + Calendar::Text(sleepFrom).substr(6));
        return;
    }
    StartRoutine(SleepRoutine(wake));
}

void Bed::SetFade(float alpha) {
    SurvivalHud* hud = SurvivalHud::Of(GetHost());
    engine::UiImage* image = hud ? hud->fade.Get() : nullptr;
    if (!image) return;
    image->enabled = alpha > 0;
    image->color.a = alpha;
}

engine::Routine Bed::SleepRoutine(double wake) {
    _sleeping = true;
    PlaySound(GetHost(), "sleep");
    const float step = 1.0f / 30;
    for (float t = 0; t < fadeSeconds; t += step) {
        SetFade(t / fadeSeconds);
        co_await engine::WaitSeconds{step};
    }
    // The loop stops short of full alpha, and with fadeSeconds at 0 it never runs.
    SetFade(1);
    // Fetched again: the scene may have changed its sky while the screen darkened.
    if (auto* sky = platform::SkyRenderer::Current(GetHost())) {
        // Read before SetTime moves the clock; negative if the clock passed wake during the fade,
        // hence the clamp below.
        const double slept = wake - sky->SkyTime();
        sky->SetTime(float(wake));
        sky->Apply();
        if (auto* needs = Needs::Of(GetHost())) needs->Slept(std::max(0.0, slept));
        GetLog().Line("Slept until " + Calendar::Text(wake));
        ShowMessage(GetHost(), "Good morning: " + Calendar::Text(wake));
    }
    for (float t = fadeSeconds; t > 0; t -= step) {
        SetFade(t / fadeSeconds);
        co_await engine::WaitSeconds{step};
    }
    SetFade(0);
    _sleeping = false;
}

}  // namespace Sim
