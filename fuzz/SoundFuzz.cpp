// A sound file from outside. Whatever decodes stays within the length the game accepts and
// holds only finite samples.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    const auto clip = engine::SoundClip::Decode(bytes, error);
    if (!clip) return error.empty() ? (__builtin_trap(), 0) : 0;
    if (clip->Seconds() > engine::SoundClip::kMaxSeconds * 1.01 || clip->Frames() == 0) __builtin_trap();
    for (std::size_t i = 0; i < clip->Frames(); ++i)
        if (!std::isfinite(clip->Data()[i])) __builtin_trap();
    return 0;
}
