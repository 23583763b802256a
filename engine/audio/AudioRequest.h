#pragma once
#include <cstdint>

namespace engine {

class SoundClip;

// One instruction from the game to the mixer. Plain data: it crosses threads by copy.
struct AudioRequest {
    enum class Kind : std::uint8_t {
        Effect,   // a one-shot on the effects bus
        Loop,     // set the sound and gain of a looping slot (ambience); gain 0 fades it out
        Music,    // cross-fade the music to clip (null: fade to silence)
        Volumes,  // master, music and effects volumes
        Silence,  // stop every voice at once
    };
    Kind kind = Kind::Effect;
    const SoundClip* clip = nullptr;
    float gain = 1;
    float pan = 0;      // -1 left to 1 right
    float seconds = 0;  // fade time of loops and music
    int slot = 0;       // loop slot
    float master = 1, music = 1, effects = 1;
};

}  // namespace engine
