#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/SoundClip.h"

namespace engine {

namespace {
// A volume change glides over this long instead of clicking.
constexpr float kVolumeGlideSeconds = 0.05f;
// How fast the limiter lets go after a peak: about 0.1 s to recover 20 dB.
constexpr float kRelease = 0.9995f;

void Advance(float& value, float target, float maxStep) {
    value = value < target ? std::min(target, value + maxStep) : std::max(target, value - maxStep);
}
}  // namespace

void Mixer::Render(float* out, std::size_t frames) {
    AudioRequest r;
    while (_requests.Pop(r)) Apply(r);
    std::memset(out, 0, frames * 2 * sizeof(float));

    const float glide = float(frames) / (kVolumeGlideSeconds * SoundClip::kSampleRate);
    const float master0 = _master.value, music0 = _musicBus.value, effects0 = _effectsBus.value;
    Advance(_master.value, _master.target, glide);
    Advance(_musicBus.value, _musicBus.target, glide);
    Advance(_effectsBus.value, _effectsBus.target, glide);
    const float effectsFrom = master0 * effects0, effectsTo = _master.value * _effectsBus.value;
    const float musicFrom = master0 * music0, musicTo = _master.value * _musicBus.value;

    int active = 0;
    auto mix = [&](Voice& v, float from, float to) {
        if (!v.clip) return;
        MixVoice(v, out, frames, from, to);
        active += v.clip != nullptr;
    };
    for (Voice& v : _effects) mix(v, effectsFrom, effectsTo);
    for (Voice& v : _loops) mix(v, effectsFrom, effectsTo);
    for (Voice& v : _music) mix(v, musicFrom, musicTo);
    _active.store(active, std::memory_order_relaxed);
    Limit(out, frames);
}

void Mixer::MixVoice(Voice& v, float* out, std::size_t frames, float g0, float g1) {
    const float* data = v.clip->Data();
    const std::size_t length = v.clip->Frames();
    const float busStep = (g1 - g0) / float(frames);
    float bus = g0;
    for (std::size_t i = 0; i < frames; ++i, bus += busStep) {
        if (v.position >= length) {
            if (!v.loop) {
                v.clip = nullptr;
                return;
            }
            v.position = 0;
        }
        if (v.step != 0) {
            Advance(v.gain, v.target, v.step);
            if (v.gain == v.target) v.step = 0;
        }
        const float s = data[v.position++] * v.gain * bus;
        out[2 * i] += s * v.left;
        out[2 * i + 1] += s * v.right;
    }
    // A voice faded all the way out is done.
    if (v.gain == 0 && v.target == 0) v.clip = nullptr;
}

// A peak limiter with instant attack: the gain drops at once to hold any frame under the
// ceiling, and recovers slowly, so loud moments get quieter instead of clipping.
void Mixer::Limit(float* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        const float peak = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
        _envelope = std::max(peak, _envelope * kRelease);
        if (_envelope > kCeiling) {
            const float g = kCeiling / _envelope;
            out[2 * i] *= g;
            out[2 * i + 1] *= g;
        }
    }
}

void Mixer::Apply(const AudioRequest& r) {
    switch (r.kind) {
    case AudioRequest::Kind::Effect: StartEffect(r); break;
    case AudioRequest::Kind::Loop: SetLoop(r); break;
    case AudioRequest::Kind::Music: SetMusic(r); break;
    case AudioRequest::Kind::Volumes:
        _master.target = r.master;
        _musicBus.target = r.music;
        _effectsBus.target = r.effects;
        // The stored volumes hold from the first sample: music set to 0 never leaks in.
        if (!_volumesKnown) {
            _master.value = r.master;
            _musicBus.value = r.music;
            _effectsBus.value = r.effects;
            _volumesKnown = true;
        }
        break;
    case AudioRequest::Kind::Silence:
        for (Voice& v : _effects) v.clip = nullptr;
        for (Voice& v : _loops) v.clip = nullptr;
        for (Voice& v : _music) v.clip = nullptr;
        break;
    }
}

// Constant-power panning: a sound keeps its loudness as it moves from side to side.
void Mixer::StartEffect(const AudioRequest& r) {
    auto free = std::find_if(_effects.begin(), _effects.end(), [](const Voice& v) { return !v.clip; });
    if (free == _effects.end()) {
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const float angle = (std::clamp(r.pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    *free = Voice{r.clip, 0, r.gain, r.gain, 0, std::cos(angle) * 1.41421356f, std::sin(angle) * 1.41421356f,
                  false, Bus::Effects};
}

void Mixer::FadeTo(Voice& v, float target, float seconds) {
    v.target = target;
    v.step = seconds > 0 ? 1.0f / (seconds * SoundClip::kSampleRate) : 0;
    if (seconds <= 0) v.gain = target;
}

void Mixer::SetLoop(const AudioRequest& r) {
    if (r.slot < 0 || r.slot >= kLoopSlots) return;
    Voice& v = _loops[std::size_t(r.slot)];
    if (v.clip != r.clip) {
        if (!r.clip) {
            FadeTo(v, 0, r.seconds);
            return;
        }
        v = Voice{r.clip, 0, 0, 0, 0, 1, 1, true, Bus::Effects};
    }
    FadeTo(v, r.gain, r.seconds);
}

void Mixer::SetMusic(const AudioRequest& r) {
    for (Voice& v : _music)
        if (v.clip && v.clip == r.clip) {
            FadeTo(v, r.gain, r.seconds);
            return;
        }
    for (Voice& v : _music)
        if (v.clip) FadeTo(v, 0, r.seconds);
    if (!r.clip) return;
    // The quieter of the two voices makes way: the other is the one fading out.
    Voice& next = _music[0].clip && (!_music[1].clip || _music[1].gain < _music[0].gain) ? _music[1] : _music[0];
    next = Voice{r.clip, 0, 0, 0, 0, 1, 1, true, Bus::Music};
    FadeTo(next, r.gain, r.seconds);
}

}  // namespace engine
