#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/FieldCodec.h"

namespace platform {

// One colour of a sky gradient, pinned to a time of day (0 midnight, 0.5 noon, 1 midnight again).
struct SkyColorKey {
    float time = 0;
    engine::Color color;
    friend bool operator==(const SkyColorKey&, const SkyColorKey&) = default;
};

// A named gradient over the day, its keys in time order. The colour between two keys blends
// them; past the last key it blends towards the first one, across midnight.
struct SkyColorKeyGroup {
    std::string name;
    std::vector<SkyColorKey> keys;

    // The gradient's colour at a time of day in [0, 1); white when the group has no key.
    engine::Color Evaluate(float timeOfDay) const;
};

}  // namespace platform

// Scene data: {"time": 0.5, "color": "#87ceeb"}.
template <>
struct engine::FieldCodec<platform::SkyColorKey> {
    static std::string Read(const Json& j, platform::SkyColorKey& out, ReadContext& ctx);
    static Json Write(const platform::SkyColorKey& k);
    static void Copy(platform::SkyColorKey& d, const platform::SkyColorKey& s, const CopyContext&) { d = s; }
};

// Scene data: {"name": "SkyUpperColorKey", "keys": [key, ...]}, keys in time order.
template <>
struct engine::FieldCodec<platform::SkyColorKeyGroup> {
    static std::string Read(const Json& j, platform::SkyColorKeyGroup& out, ReadContext& ctx);
    static Json Write(const platform::SkyColorKeyGroup& g);
    static void Copy(platform::SkyColorKeyGroup& d, const platform::SkyColorKeyGroup& s, const CopyContext&) { d = s; }
};
