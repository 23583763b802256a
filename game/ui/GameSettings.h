#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/System.h"

namespace engine {
class Host;
class Settings;
}  // namespace engine

namespace Sim {

// The player's settings beside the game's own stored values: each a whole number under its
// own key with a range and a default. Volumes, scales and sensitivities are percentages, as
// the store keeps integers ("masterVolume" 60 is a volume of 0.6). A stored value out of
// range is clamped with one log line when the game starts, and written back clamped.
class GameSettings : public engine::System {
public:
    struct Spec {
        std::string_view key;
        std::string_view label;
        int minimum, maximum, fallback, step;
        std::string_view unit;  // "%" for percentages, "" for counts, "switch" for on and off
    };
    static const std::vector<Spec>& Specs();
    static const Spec* Find(std::string_view key);

    explicit GameSettings(engine::Host& host);

    // The stored value in range, or the default.
    static int Get(const engine::Settings& settings, std::string_view key);
    // Stores value clamped to the key's range; false for a key that is not a setting.
    static bool Set(engine::Settings& settings, std::string_view key, int value);
    // The value after this one in the key's steps, wrapping round at the end.
    static int Next(const Spec& spec, int value);
    // "Master volume: 60%", "Full screen: off".
    static std::string Describe(const Spec& spec, int value);
};

}  // namespace Sim
