#include "engine/audio/SoundClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kMaxWorkBytes = 128u << 20;

struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// SDL's converter changes format, channel count and rate of the whole buffer in one pass.
bool Convert(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, std::vector<float>& out, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, SoundClip::kSampleRate) < 0) {
        error = std::string("unsupported sample format (") + SDL_GetError() + ")";
        return false;
    }
    // The converter works in place on a buffer as large as the widest step needs; many
    // channels at a low rate could ask for hundreds of megabytes.
    const std::size_t workBytes = std::size_t(length) * std::size_t(cvt.len_mult);
    if (workBytes > kMaxWorkBytes) {
        error = "too large to convert (" + std::to_string(workBytes) + " bytes needed)";
        return false;
    }
    std::vector<Uint8> work(workBytes);
    std::copy(data, data + length, work.begin());
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("cannot convert (") + SDL_GetError() + ")";
        return false;
    }
    const std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

}  // namespace

std::unique_ptr<SoundClip> SoundClip::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return nullptr;
    }
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0 || spec.freq <= 0 || double(length / frameBytes) / spec.freq > kMaxSeconds) {
        error = "longer than " + std::to_string(int(kMaxSeconds)) + " seconds";
        return nullptr;
    }
    std::vector<float> samples;
    if (length < frameBytes) {
        error = "holds no samples";
        return nullptr;
    }
    if (!Convert(spec, wav.data, length, samples, error)) return nullptr;
    return std::make_unique<SoundClip>(std::move(samples));
}

}  // namespace engine
