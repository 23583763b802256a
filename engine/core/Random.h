#pragma once
#include <cstdint>

namespace engine {

// The one seedable random generator of the host. Its mappings from raw bits to ranges are
// our own, not the standard library's distributions, so a seed gives the same numbers on
// every compiler and platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // An integer drawn uniformly from [min, max); min when the range is empty.
    int Range(int min, int max);
    // A float drawn uniformly from the closed range [min, max].
    float Range(float min, float max);
    // A float drawn uniformly from [0, 1].
    float Value();
    std::uint64_t NextBits();

private:
    std::uint64_t _state[4] = {};
};

}  // namespace engine
