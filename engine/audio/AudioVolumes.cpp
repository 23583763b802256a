/*
 * Converts volumes between the 0 to 1 floats the mixer works with and the whole percents held in
 * the settings, clamping in both directions.
 */
#include "engine/audio/AudioVolumes.h"

#include <algorithm>
#include <cmath>

#include "engine/settings/Settings.h"

namespace engine {

namespace {
constexpr float kScale = 100;

float ReadOne(const Settings& settings, const char* key, float fallback) {
    if (!settings.HasKey(key)) return fallback;
    return std::clamp(float(settings.GetInt(key)) / kScale, 0.0f, 1.0f);
}
}  // namespace

AudioVolumes AudioVolumes::Read(const Settings& settings) {
    const AudioVolumes d;
    return {ReadOne(settings, kMasterKey, d.master), ReadOne(settings, kMusicKey, d.music),
            ReadOne(settings, kEffectsKey, d.effects)};
}

void AudioVolumes::Write(Settings& settings, const char* key, float volume) {
    // Rounds to the nearest percent: 0.296 is stored as 30, where a plain cast would give 29.
    settings.SetInt(key, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * kScale)));
}

}  // namespace engine
