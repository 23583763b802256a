/*
 * Each frame turns the level's running time into one hue and writes that colour to the first key
 * of both sky groups, then applies the sky. No hue is kept between frames; the only state is the
 * flag that limits logging.
 */
#include "game/scene/ModifySkyAtRuntime.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

namespace {
constexpr float kSaturation = 0.8f, kValue = 0.8f;
constexpr const char* kGroups[] = {"SkyMiddleColorKey", "SkyUpperColorKey"};
}  // namespace

void ModifySkyAtRuntime::Declare(engine::Declaration<ModifySkyAtRuntime>& d) {
    d.Field("speed", &ModifySkyAtRuntime::speed);
}

void ModifySkyAtRuntime::OnFrame() { Tint(GetTime().timeSinceLevelLoad); }

void ModifySkyAtRuntime::Tint(double secondsSinceLoad) {
    platform::SkyRenderer* sky = platform::SkyRenderer::Current(GetHost());
    platform::SkyProfile* profile = sky ? sky->ActiveProfile() : nullptr;
    // Every group must have a first key before any is changed, so a faulty sky stays whole.
    const char* missing = !sky ? "no sky in the scene" : !profile ? "the sky has no profile" : nullptr;
    // The first fault found is the one reported: a missing sky or profile ends the loop at once, a
    // bad group ends it on the next pass.
    for (const char* group : kGroups) {
        if (missing || !profile) break;
        const platform::SkyColorKeyGroup* g = profile->Group(group);
        if (!g || g->keys.empty()) missing = group;
    }
    if (missing) {
        if (!std::exchange(_reported, true))
            GetLog().Line(GetHost().Describe(*this) + ": cannot tint the sky: " +
                          (sky && profile ? std::string("group \"") + missing + "\" has no key" : missing));
        return;
    }
    // Wrapped in double before narrowing, so long sessions keep a fine hue: at speed 0.15, 10
    // seconds give 1.5, hence hue 0.5.
    const float hue = float(std::fmod(secondsSinceLoad * double(speed), 1.0));
    const engine::Color c = engine::HsvToRgb(hue, kSaturation, kValue);
    for (const char* group : kGroups) profile->Group(group)->keys.front().color = c;
    sky->Apply();
}

}  // namespace Sim
