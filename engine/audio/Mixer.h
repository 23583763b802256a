#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "engine/audio/AudioRequest.h"
#include "engine/audio/RequestQueue.h"

namespace engine {

class SoundClip;

// Sums the playing voices into interleaved stereo floats. Render runs on whichever thread
// drives the output (the audio device's callback, or the frame loop when writing a file);
// the game talks to it only through the request queue, so nothing here is shared but that
// queue and a few counters.
class Mixer {
public:
    static constexpr int kEffectVoices = 64;
    static constexpr int kLoopSlots = 4;
    // Peaks are held under this level, so every sound at once at full volume never clips.
    static constexpr float kCeiling = 0.89f;  // -1 dBFS

    RequestQueue& Requests() { return _requests; }
    // Takes the waiting requests, then writes frames stereo frames (2 * frames floats).
    void Render(float* out, std::size_t frames);

    int ActiveVoices() const { return _active.load(std::memory_order_relaxed); }
    // Effects refused because all voices were busy.
    long Dropped() const { return _dropped.load(std::memory_order_relaxed); }

private:
    enum class Bus : std::uint8_t { Effects, Music };
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
        float gain = 0, target = 0, step = 0;  // step: gain change per frame towards target
        float left = 1, right = 1;
        bool loop = false;
        Bus bus = Bus::Effects;
    };
    struct Ramp {
        float value = 1, target = 1;
    };

    void Apply(const AudioRequest& r);
    void StartEffect(const AudioRequest& r);
    void SetLoop(const AudioRequest& r);
    void SetMusic(const AudioRequest& r);
    static void FadeTo(Voice& v, float target, float seconds);
    // Adds the voice into out, scaled by the bus's gain ramping from g0 to g1 over the block.
    static void MixVoice(Voice& v, float* out, std::size_t frames, float g0, float g1);
    void Limit(float* out, std::size_t frames);

    RequestQueue _requests;
    std::array<Voice, kEffectVoices> _effects{};
    std::array<Voice, kLoopSlots> _loops{};
    std::array<Voice, 2> _music{};
    Ramp _master, _musicBus, _effectsBus;
    bool _volumesKnown = false;
    float _envelope = 0;
    std::atomic<int> _active{0};
    std::atomic<long> _dropped{0};
};

}  // namespace engine
