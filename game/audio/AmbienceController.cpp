#include "game/audio/AmbienceController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

namespace {
constexpr int kDaySlot = 0, kNightSlot = 1;
// Dawn and dusk, in days: the day loop rises over the first span and falls over the second.
constexpr float kDawnStart = 0.2f, kDawnEnd = 0.3f, kDuskStart = 0.7f, kDuskEnd = 0.8f;
// Weights are resent when they have moved this much, so a slow sky sends a few requests a
// minute instead of one a frame.
constexpr float kResendStep = 0.02f;
constexpr float kGlideSeconds = 0.5f;
}  // namespace

void AmbienceController::Declare(engine::Declaration<AmbienceController>& d) {
    d.Field("daySound", &AmbienceController::daySound)
        .Field("nightSound", &AmbienceController::nightSound)
        .Field("volume", &AmbienceController::volume)
        .State("_sent", &AmbienceController::_sent);
}

float AmbienceController::DayWeight(float t) {
    t -= std::floor(t);
    const float rise = std::clamp((t - kDawnStart) / (kDawnEnd - kDawnStart), 0.0f, 1.0f);
    const float fall = std::clamp((kDuskEnd - t) / (kDuskEnd - kDuskStart), 0.0f, 1.0f);
    return std::min(rise, fall);
}

void AmbienceController::OnFrame() {
    const platform::SkyRenderer* sky = platform::SkyRenderer::Current(GetHost());
    const float weight = sky ? DayWeight(sky->TimeOfDay()) : 1.0f;
    const bool first = _sent < 0;
    // Full day and full night are always reached exactly, however small the last step.
    const bool reachesEnd = (weight == 0 || weight == 1) && weight != _sent;
    if (!first && !reachesEnd && std::abs(weight - _sent) < kResendStep) return;
    // The scene's first sound comes in gently rather than at once.
    Send(weight, first ? 2.0f : kGlideSeconds);
}

void AmbienceController::OnDestroy() {
    if (_sent >= 0)
        if (auto* audio = engine::AudioSystem::Of(GetHost())) {
            audio->SetLoop(kDaySlot, {}, 0, kGlideSeconds);
            audio->SetLoop(kNightSlot, {}, 0, kGlideSeconds);
        }
}

void AmbienceController::Send(float weight, float fadeSeconds) {
    _sent = weight;
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetHost());
    if (!audio) return;
    audio->SetLoop(kDaySlot, daySound, volume * weight, fadeSeconds);
    audio->SetLoop(kNightSlot, nightSound, volume * (1 - weight), fadeSeconds);
}

}  // namespace Sim
