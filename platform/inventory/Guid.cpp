/*
 * Makes identifiers and converts them to and from text. The 32 hexadecimal digits lie across two
 * 64-bit words, the high word first and its topmost digit leading, and both conversions keep that
 * order. Text comes out in lower case whatever case was parsed.
 */
#include "platform/inventory/Guid.h"

#include "engine/core/Random.h"

namespace platform {
namespace {

constexpr char kDigits[] = "0123456789abcdef";
// Where the dashes stand in the text form.
constexpr bool IsDash(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewRandom(engine::Random& random) {
    // Two separate statements fix which draw becomes which word, so a seeded run repeats.
    std::uint64_t high = random.NextBits();
    std::uint64_t low = random.NextBits();
    high = (high & ~0xf000ULL) | 0x4000ULL;                          // version 4
    low = (low & ~(0xc0ULL << 56)) | (0x80ULL << 56);                // variant 10xx
    return Guid(high, low);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::uint64_t words[2] = {0, 0};
    int digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDash(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        // Without the four dashes 32 digits remain, so the index is 0 for the first sixteen and 1
        // for the rest.
        words[digit / 16] = (words[digit / 16] << 4) | std::uint64_t(v);
        ++digit;
    }
    return Guid(words[0], words[1]);
}

std::string Guid::ToString() const {
    std::string out;
    out.reserve(36);
    int digit = 0;
    for (std::size_t i = 0; i < 36; ++i) {
        if (IsDash(i)) {
            out += '-';
            continue;
        }
        const std::uint64_t word = digit < 16 ? _high : _low;
        // Digit 0 is shifted down by 60 bits and digit 15 by none; digit 16 starts again at 60 in
        // the low word.
        out += kDigits[(word >> (60 - 4 * (digit % 16))) & 0xf];
        ++digit;
    }
    return out;
}

}  // namespace platform
