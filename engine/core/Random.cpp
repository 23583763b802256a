#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& word : _state) word = SplitMix(seed);
}

// xoshiro256**: fast, small state, good statistical quality.
std::uint64_t Random::NextBits() {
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

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    // Lemire's multiply-shift with rejection: unbiased and without division in the common case.
    std::uint64_t x = NextBits() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = std::uint32_t(m);
    if (low < span) {
        const std::uint32_t threshold = std::uint32_t(-std::uint32_t(span)) % std::uint32_t(span);
        while (low < threshold) {
            x = NextBits() >> 32;
            m = x * span;
            low = std::uint32_t(m);
        }
    }
    return int(std::int64_t(min) + std::int64_t(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(NextBits() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
