#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One decoded sound: mono float samples at the mixer's rate. Clips are read-only once made,
// so the mixer thread can read them while the main thread holds them.
class SoundClip {
public:
    static constexpr int kSampleRate = 44100;
    // Longer sounds are refused: a damaged or hostile header must not make us allocate
    // gigabytes, and no sound of the game lasts this long.
    static constexpr double kMaxSeconds = 180;
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    // Decodes an Ogg Vorbis or a WAV file's bytes (any rate, channel count and sample format)
    // and converts it to mono at kSampleRate. Returns null with error set on a damaged file.
    static std::unique_ptr<SoundClip> Decode(const std::vector<unsigned char>& bytes, std::string& error);
    explicit SoundClip(std::vector<float> samples) : _samples(std::move(samples)) {}

    const float* Data() const { return _samples.data(); }
    std::size_t Frames() const { return _samples.size(); }
    double Seconds() const { return double(_samples.size()) / kSampleRate; }

private:
    std::vector<float> _samples;
};

}  // namespace engine
