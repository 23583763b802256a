#include "engine/audio/SoundClip.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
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

bool CheckLength(std::size_t frames, int rate, std::string& error) {
    // A rate beyond any real recording's would let a short-seeming length hide gigabytes.
    constexpr int kMaxRate = 192000;
    if (rate <= 0 || rate > kMaxRate) {
        error = "has a sample rate of " + std::to_string(rate) + " Hz";
        return false;
    }
    if (double(frames) / rate > SoundClip::kMaxSeconds) {
        error = "longer than " + std::to_string(int(SoundClip::kMaxSeconds)) + " seconds";
        return false;
    }
    if (frames == 0) {
        error = "holds no samples";
        return false;
    }
    return true;
}

// SDL allocates what a WAV file's chunks claim before it reads them, so a chunk that claims
// more than the file holds is refused here first.
bool ChunksFit(const std::vector<unsigned char>& bytes, std::string& error) {
    auto word = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
               std::uint32_t(bytes[at + 3]) << 24;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a readable WAV file (no RIFF WAVE header)";
        return false;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = word(at + 4);
        if (size > bytes.size() - at - 8) {
            error = "not a readable WAV file (a chunk claims " + std::to_string(size) + " bytes, past the file's end)";
            return false;
        }
        at += 8 + size + (size & 1);
    }
    return true;
}

bool DecodeWav(const std::vector<unsigned char>& bytes, std::vector<float>& out, std::string& error) {
    if (!ChunksFit(bytes, error)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0 || !CheckLength(length / frameBytes, spec.freq, error)) return false;
    return Convert(spec, wav.data, length, out, error);
}

// Reading an Ogg stream out of memory: libvorbisfile asks for bytes, seeks and positions.
struct MemoryStream {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self) {
        auto& m = *static_cast<MemoryStream*>(self);
        const std::size_t n = std::min(size * count, m.bytes.size() - m.at);
        std::memcpy(into, m.bytes.data() + m.at, n);
        m.at += n;
        return size ? n / size : 0;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& m = *static_cast<MemoryStream*>(self);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m.at) : ogg_int64_t(m.bytes.size());
        if (base + offset < 0 || base + offset > ogg_int64_t(m.bytes.size())) return -1;
        m.at = std::size_t(base + offset);
        return 0;
    }
    static long Tell(void* self) { return long(static_cast<MemoryStream*>(self)->at); }
};

struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

// The length is read from the stream's last page before anything is decoded, so a small file
// that claims hours of sound is refused without allocating them. The reference decoder is
// used because a sound file is outside data: it is the one fuzzed hardest in the field.
bool DecodeVorbis(const std::vector<unsigned char>& bytes, std::vector<float>& out, std::string& error) {
    MemoryStream stream{bytes};
    VorbisFile v;
    const ov_callbacks calls{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    if (const int code = ov_open_callbacks(&stream, &v.file, nullptr, 0, calls); code != 0) {
        error = "not a readable Ogg Vorbis file (error " + std::to_string(code) + ")";
        return false;
    }
    v.open = true;
    const vorbis_info* info = ov_info(&v.file, -1);
    const ogg_int64_t total = ov_pcm_total(&v.file, -1);
    if (!info || info->channels < 1 || info->channels > 8) {
        error = "has " + std::to_string(info ? info->channels : 0) + " channels";
        return false;
    }
    if (total < 0 || !CheckLength(std::size_t(total), int(std::min<long>(info->rate, 1L << 30)), error)) {
        if (error.empty()) error = "has no length";
        return false;
    }
    std::vector<short> pcm(std::size_t(total) * std::size_t(info->channels));
    std::size_t filled = 0;
    // A damaged page in the middle ends the sound there; what decoded before is kept.
    for (int section = 0; filled < pcm.size();) {
        const long got = ov_read(&v.file, reinterpret_cast<char*>(pcm.data() + filled), int(std::min<std::size_t>(
                                     (pcm.size() - filled) * sizeof(short), 1 << 16)), 0, 2, 1, &section);
        if (got <= 0) break;
        filled += std::size_t(got) / sizeof(short);
    }
    const std::size_t frames = filled / std::size_t(info->channels);
    if (!CheckLength(frames, int(info->rate), error)) return false;
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = Uint8(info->channels);
    spec.freq = int(info->rate);
    const auto length = Uint32(frames * std::size_t(info->channels) * sizeof(short));
    return Convert(spec, reinterpret_cast<const Uint8*>(pcm.data()), length, out, error);
}

}  // namespace

std::unique_ptr<SoundClip> SoundClip::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    const bool ogg = bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS");
    std::vector<float> samples;
    if (!(ogg ? DecodeVorbis(bytes, samples, error) : DecodeWav(bytes, samples, error))) return nullptr;
    return std::make_unique<SoundClip>(std::move(samples));
}

}  // namespace engine
