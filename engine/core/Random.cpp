/*
 * Fills the generator's state from one seed and holds the parts of drawing that are not inline.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed at each call, so the four words differ and the state cannot be all
    // zero, from which the generator would give only zeros.
    for (auto& word : _state) word = SplitMix(seed);
}

int Random::RangeRejecting(int min, std::uint64_t span, std::uint64_t m) {
    std::uint32_t low = std::uint32_t(m);
    // The negation wraps to 2^32 - span, so this is 2^32 mod span: for a span of 10 it is 6, and a
    // draw whose low half is under 6 is made again.
    const std::uint32_t threshold = std::uint32_t(-std::uint32_t(span)) % std::uint32_t(span);
    while (low < threshold) {
        m = (NextBits() >> 32) * span;
        low = std::uint32_t(m);
    }
    return int(std::int64_t(min) + std::int64_t(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(NextBits() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
