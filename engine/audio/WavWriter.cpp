/*
 * Streams stereo float samples to disk as 16-bit sound. Open writes a header for zero frames to
 * hold the place, Append converts samples and adds them behind it while counting frames, and Close
 * goes back to the start and writes the header again with the final count. Append writes wherever
 * the file position stands, so nothing may move it between Open and Close.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

bool WavWriter::Open(const std::filesystem::path& file, int sampleRate, std::string& error) {
    // A recording still open is finished first, so its header gets its sizes before the handle is
    // replaced.
    Close();
    _file = std::fopen(file.string().c_str(), "wb");
    if (!_file) {
        error = "cannot write " + file.string();
        return false;
    }
    _rate = sampleRate;
    _frames = 0;
    WriteHeader();
    return true;
}

void WavWriter::Append(const float* stereo, std::size_t frames) {
    if (!_file) return;
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    // WAV samples are little-endian, as are the machines we build for.
    std::fwrite(pcm.data(), sizeof(std::int16_t), pcm.size(), _file);
    _frames += frames;
}

void WavWriter::Close() {
    if (!_file) return;
    std::fseek(_file, 0, SEEK_SET);
    WriteHeader();
    std::fclose(_file);
    _file = nullptr;
}

void WavWriter::WriteHeader() {
    // A frame is two samples of two bytes. The cap keeps 36 + dataBytes within 32 bits, so an
    // overlong recording gets the largest size that fits instead of one that wrapped.
    const auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(_frames * 4, 0xffffffffu - 36));
    unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                           16, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 16, 0,
                           'd', 'a', 't', 'a', 0, 0, 0, 0};
    Put32(h + 4, 36 + dataBytes);
    Put32(h + 24, static_cast<std::uint32_t>(_rate));
    // Bytes per second: 44100 frames give 176400.
    Put32(h + 28, static_cast<std::uint32_t>(_rate * 4));
    Put16(h + 32, 4);
    Put32(h + 40, dataBytes);
    std::fwrite(h, 1, sizeof h, _file);
}

}  // namespace engine
