#pragma once

namespace engine {

class Settings;

// The three volumes of the settings screen, 0 to 1. The store holds integers: a volume is
// kept in percent under its key ("musicVolume" 60 is 0.6), as the settings screen writes it;
// a key never set is the default, a value outside the range is held to it.
struct AudioVolumes {
    static constexpr const char* kMasterKey = "masterVolume";
    static constexpr const char* kMusicKey = "musicVolume";
    static constexpr const char* kEffectsKey = "effectsVolume";

    float master = 1, music = 0.6f, effects = 1;

    static AudioVolumes Read(const Settings& settings);
    static void Write(Settings& settings, const char* key, float volume);
    bool operator==(const AudioVolumes&) const = default;
};

}  // namespace engine
