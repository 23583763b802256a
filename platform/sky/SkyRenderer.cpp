/*
 * Runs a clock counted in days and derives the sky's colours, sun and ambient light from it.
 * OnCreate sets the clock from startTime, OnFrame moves it on, and both end in Apply, which
 * rebuilds the stored lighting from the clock and the active profile. SetTime changes only the
 * clock, so the lighting follows at the next Apply, while SetActiveProfile applies at once.
 */
#include "platform/sky/SkyRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Host.h"

namespace platform {

namespace {
constexpr float kTwoPi = 6.28318530718f;
const engine::Color kNightAmbient{0.04f, 0.05f, 0.10f, 1};
const engine::Color kDayAmbient{0.55f, 0.58f, 0.62f, 1};

engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rises from 0 at edge0 to 1 at edge1, flat at both ends; the edges must differ. From 0 to 0.2, x
// = 0.05 gives t = 0.25 and a result of about 0.16.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void SkyRenderer::Declare(engine::Declaration<SkyRenderer>& d) {
    d.Field("dayLengthMinutes", &SkyRenderer::dayLengthMinutes)
        .Field("startTime", &SkyRenderer::startTime)
        .Field("progressTime", &SkyRenderer::progressTime)
        .Field("profiles", &SkyRenderer::profiles)
        .Field("activeProfile", &SkyRenderer::activeProfile)
        .State("_time", &SkyRenderer::_time)
        .Operation("Apply", &SkyRenderer::Apply)
        .Operation("SetTime", &SkyRenderer::SetTime)
        .Operation("SetActiveProfile", &SkyRenderer::SetActiveProfile);
}

SkyRenderer* SkyRenderer::Current(engine::Host& host) { return host.FindComponent<SkyRenderer>(); }

void SkyRenderer::OnCreate() {
    // The negated comparison also catches NaN, which a plain test for <= 0 would let through.
    // OnFrame divides by this value.
    if (!(dayLengthMinutes > 0)) {
        GetLog().Line(GetHost().Describe(*this) + ": dayLengthMinutes must be above 0, got " +
                      std::to_string(dayLengthMinutes) + "; using 20");
        dayLengthMinutes = 20;
    }
    _time = startTime;
    Apply();
}

void SkyRenderer::OnFrame() {
    // At 20 minutes a day lasts 1200 seconds, so a frame of 0.03 s adds 0.000025 days.
    if (progressTime) _time += double(GetTime().deltaTime) / (double(dayLengthMinutes) * 60.0);
    Apply();
}

void SkyRenderer::SetTime(float days) {
    // A NaN or infinite clock would stay that way, whatever OnFrame adds to it.
    if (!std::isfinite(days)) return;
    _time = days;
}

// Rounding down, not towards zero, keeps times before day 0 in range: -0.25 gives 0.75.
float SkyRenderer::TimeOfDay() const { return float(_time - std::floor(_time)); }

SkyProfile* SkyRenderer::ActiveProfile() {
    if (profiles.empty()) return nullptr;
    if (activeProfile.empty()) return &profiles.front();
    for (auto& p : profiles)
        if (p.name == activeProfile) return &p;
    // Apply comes through here every frame, so the flag keeps an unknown name from filling the
    // log; SetActiveProfile clears it for the next name.
    if (!_reportedProfile) {
        _reportedProfile = true;
        GetLog().Line(GetHost().Describe(*this) + ": no sky profile named \"" + activeProfile +
                      "\"; using \"" + profiles.front().name + "\"");
    }
    return &profiles.front();
}

void SkyRenderer::SetActiveProfile(std::string name) {
    activeProfile = std::move(name);
    _reportedProfile = false;
    Apply();
}

void SkyRenderer::Apply() {
    SkyLighting& l = _lighting;
    l.timeOfDay = TimeOfDay();
    // The sun rises at a quarter of the day, stands highest at noon and sets at three quarters.
    const float angle = (l.timeOfDay - 0.25f) * kTwoPi;
    const float elevation = std::sin(angle);
    // The fixed z part tilts the sun's path, so at noon it stands at (0, 1, 0.3) before scaling,
    // not straight overhead.
    const glm::vec3 toSun(std::cos(angle), elevation, 0.3f);
    l.sunDirection = toSun / std::sqrt(toSun.x * toSun.x + toSun.y * toSun.y + toSun.z * toSun.z);
    // Dawn and dusk: the light fades in and out while the sun is near the horizon.
    const float daylight = SmoothStep(-0.1f, 0.2f, elevation);
    // The sun's own light starts at the horizon, but daylight already starts below it: at
    // elevation 0 daylight is about 0.26 and the intensity 0.
    l.sunIntensity = SmoothStep(0.0f, 0.2f, elevation);

    l.colors.clear();
    const SkyProfile* profile = ActiveProfile();
    if (profile)
        for (const auto& g : profile->groups) l.colors.emplace_back(g.name, g.Evaluate(l.timeOfDay));
    const SkyColorKeyGroup* sun = profile ? profile->Group("SunColorKey") : nullptr;
    const SkyColorKeyGroup* ambient = profile ? profile->Group("AmbientColorKey") : nullptr;
    l.sunColor = sun ? sun->Evaluate(l.timeOfDay) : engine::Color::White();
    l.ambientColor = ambient ? ambient->Evaluate(l.timeOfDay) : Blend(kNightAmbient, kDayAmbient, daylight);
}

}  // namespace platform
