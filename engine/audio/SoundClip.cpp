/*
 * Turns the bytes of a sound file into mono floats at the mixer's rate. Decode picks the decoder
 * from the content; each decoder checks the sound's length before the costly work, then passes its
 * samples, still at the file's own rate and channel count, to the shared Convert. The first step
 * that fails leaves its reason in error, and no clip is made.
 */
#include "engine/audio/SoundClip.h"

#include <SDL2/SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kMaxWorkBytes = 128u << 20;

// Frees SDL's buffer on every way out of DecodeWav, the early error returns included.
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
    // SDL sets len_cvt only when it converts. Samples that are already mono floats at the right
    // rate were just copied into work, so their length is the input's.
    const std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

bool CheckLength(std::size_t frames, int rate, std::string& error) {
    // The rate is tested first so that the division never sees zero. At 44100 Hz the 180 second
    // limit comes to 7,938,000 frames.
    if (rate <= 0 || double(frames) / rate > SoundClip::kMaxSeconds) {
        error = "longer than " + std::to_string(int(SoundClip::kMaxSeconds)) + " seconds";
        return false;
    }
    if (frames == 0) {
        error = "holds no samples";
        return false;
    }
    return true;
}

bool DecodeWav(const std::vector<unsigned char>& bytes, std::vector<float>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, even when loading fails, so no path here has to.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    // One frame holds a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
    // 44100 frames.
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0 || !CheckLength(length / frameBytes, spec.freq, error)) return false;
    return Convert(spec, wav.data, length, out, error);
}

// The length is read from the stream's last page before anything is decoded, so a small file
// that claims hours of sound is refused without allocating them.
bool DecodeVorbis(const std::vector<unsigned char>& bytes, std::vector<float>& out, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &code, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis file (error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const std::size_t frames = stb_vorbis_stream_length_in_samples(v);
    if (info.channels < 1 || info.channels > 8 || !CheckLength(frames, int(info.sample_rate), error)) {
        // CheckLength writes its own text, so an error still empty here means the channel count
        // was refused. This relies on the caller passing in an empty error.
        if (error.empty()) error = "has " + std::to_string(info.channels) + " channels";
        stb_vorbis_close(v);
        return false;
    }
    std::vector<short> pcm(frames * std::size_t(info.channels));
    // The size passed in counts shorts over all channels, but got counts samples per channel.
    const int got = stb_vorbis_get_samples_short_interleaved(v, info.channels, pcm.data(), int(pcm.size()));
    stb_vorbis_close(v);
    // The stream may decode to fewer frames than its last page claims. A result of zero or less is
    // refused here, which keeps the unsigned length below valid.
    if (!CheckLength(std::size_t(std::max(got, 0)), int(info.sample_rate), error)) return false;
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = Uint8(info.channels);
    spec.freq = int(info.sample_rate);
    const auto length = Uint32(std::size_t(got) * std::size_t(info.channels) * sizeof(short));
    return Convert(spec, reinterpret_cast<const Uint8*>(pcm.data()), length, out, error);
}

}  // namespace

std::unique_ptr<SoundClip> SoundClip::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    // Goes by the first four bytes, not the file's extension; anything else is tried as WAV.
    const bool ogg = bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS");
    std::vector<float> samples;
    if (!(ogg ? DecodeVorbis(bytes, samples, error) : DecodeWav(bytes, samples, error))) return nullptr;
    return std::make_unique<SoundClip>(std::move(samples));
}

}  // namespace engine
