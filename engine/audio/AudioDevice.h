#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Mixer;

// The sound card, through SDL's audio subsystem: its callback thread runs the mixer.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    // Opens the default output and starts it; false with error set when there is none.
    bool Open(Mixer& mixer, std::string& error);
    // True once an opened device has gone away (unplugged, its server stopped).
    bool Lost() const;
    void Close();
    bool IsOpen() const { return _id != 0; }

private:
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);
    std::uint32_t _id = 0;
    bool _subsystem = false;
};

}  // namespace engine
