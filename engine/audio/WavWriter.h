#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// Writes 16-bit stereo PCM to a WAV file as it comes; the header's sizes are filled in when
// the file is closed.
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { Close(); }

    bool Open(const std::filesystem::path& file, int sampleRate, std::string& error);
    // frames interleaved stereo frames of floats in -1 to 1.
    void Append(const float* stereo, std::size_t frames);
    void Close();
    bool IsOpen() const { return _file != nullptr; }

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    int _rate = 0;
    std::uint64_t _frames = 0;
};

}  // namespace engine
