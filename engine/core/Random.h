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
    // An integer drawn uniformly from [min, max); min when the range is empty. Inline: the
    // growth tick draws one for each of a large world's hundreds of thousands of plants.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
        // Lemire's multiply-shift with rejection: unbiased and without division in the common case.
        const std::uint64_t m = (NextBits() >> 32) * span;
        if (std::uint32_t(m) < span) return RangeRejecting(min, span, m);
        return int(std::int64_t(min) + std::int64_t(m >> 32));
    }
    // A float drawn uniformly from the closed range [min, max].
    float Range(float min, float max);
    // A float drawn uniformly from [0, 1].
    float Value();
    // xoshiro256**: fast, small state, good statistical quality.
    std::uint64_t NextBits() {
        const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
        const std::uint64_t t = _state[1] << 17;
        _state[2] ^= _state[0];
        _state[3] ^= _state[1];
        _state[1] ^= _state[2];
        _state[0] ^= _state[3];
        _state[2] ^= t;
        _state[3] = Rotl(_state[3], 45);
        return result;
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // The rare end of Range: the draw fell where it would bias the result.
    int RangeRejecting(int min, std::uint64_t span, std::uint64_t m);

    std::uint64_t _state[4] = {};
};

}  // namespace engine
