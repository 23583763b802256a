#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Random;
}

namespace platform {

// A 128-bit identifier of an item definition or an item instance, written as
// 8-4-4-4-12 hexadecimal digits ("3f2504e0-4f89-41d3-9a0c-0305e82c3301").
class Guid {
public:
    Guid() = default;
    Guid(std::uint64_t high, std::uint64_t low) : _high(high), _low(low) {}

    // A random (version 4) identifier drawn from the host's generator, so that seeded runs
    // give the same identifiers.
    static Guid NewRandom(engine::Random& random);
    // The 36-character text form, either case; anything else gives nothing.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return _high == 0 && _low == 0; }
    std::uint64_t High() const { return _high; }
    std::uint64_t Low() const { return _low; }

    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::uint64_t _high = 0;
    std::uint64_t _low = 0;
};

}  // namespace platform

template <>
struct std::hash<platform::Guid> {
    std::size_t operator()(const platform::Guid& g) const noexcept {
        return std::hash<std::uint64_t>{}(g.High() ^ (g.Low() * 0x9e3779b97f4a7c15ULL));
    }
};
