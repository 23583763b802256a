/*
 * Works out a gradient's colour for a time of day and converts keys and groups to and from JSON.
 * Evaluate counts on keys in time order, which it does not check itself but the group's Read
 * enforces. Both Read functions fill a local value and hand it over only after the last check, so
 * a failed read leaves the output unchanged.
 */
#include "platform/sky/SkyColorKeyGroup.h"

#include <cmath>

#include "platform/sky/SkyData.h"

namespace platform {

namespace {
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

engine::Color SkyColorKeyGroup::Evaluate(float timeOfDay) const {
    if (keys.empty()) return engine::Color::White();
    if (keys.size() == 1) return keys.front().color;
    // The last key at or before the time; before the first key the previous one is the last
    // key of the day before.
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time <= timeOfDay) ++next;
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero: with
    // three keys and next 0 it gives 2, the last key.
    const SkyColorKey& from = keys[(next + keys.size() - 1) % keys.size()];
    const SkyColorKey& to = keys[next % keys.size()];
    float span = to.time - from.time;
    float into = timeOfDay - from.time;
    // With keys at 0.8 and 0.2 and the time 0.1, span goes from -0.6 to 0.4 and into from -0.7 to
    // 0.3, so the blend is 0.75 of the way.
    if (span <= 0) span += 1;  // across midnight
    if (into < 0) into += 1;
    // Keys at 0 and 1 evaluated at time 1 leave a span of 0, which must not be divided by.
    return Blend(from.color, to.color, span > 0 ? std::fmin(into / span, 1.0f) : 0.0f);
}

}  // namespace platform

namespace engine {

std::string FieldCodec<platform::SkyColorKey>::Read(const Json& j, platform::SkyColorKey& out, ReadContext& ctx) {
    platform::SkyColorKey key;
    if (auto e = platform::ReadMembers(j, {"time", "color"}); !e.empty()) return e;
    if (auto e = platform::ReadMember(j, "time", key.time, ctx); !e.empty()) return e;
    if (auto e = platform::ReadMember(j, "color", key.color, ctx); !e.empty()) return e;
    if (key.time < 0 || key.time > 1) return "time: must lie in [0, 1], got " + std::to_string(key.time);
    out = key;
    return {};
}

Json FieldCodec<platform::SkyColorKey>::Write(const platform::SkyColorKey& k) {
    return Json{{"time", k.time}, {"color", FieldCodec<Color>::Write(k.color)}};
}

std::string FieldCodec<platform::SkyColorKeyGroup>::Read(const Json& j, platform::SkyColorKeyGroup& out,
                                                         ReadContext& ctx) {
    platform::SkyColorKeyGroup group;
    if (auto e = platform::ReadMembers(j, {"name", "keys"}); !e.empty()) return e;
    if (auto e = platform::ReadMember(j, "name", group.name, ctx); !e.empty()) return e;
    if (group.name.empty()) return "name: a colour-key group needs a name";
    if (auto e = platform::ReadMember(j, "keys", group.keys, ctx); !e.empty()) return e;
    // Equal times pass and make a sharp step, since Evaluate starts from the later of the two keys
    // once their time is reached.
    for (std::size_t i = 1; i < group.keys.size(); ++i)
        if (group.keys[i].time < group.keys[i - 1].time)
            return "keys[" + std::to_string(i) + "]: keys must be in time order";
    out = std::move(group);
    return {};
}

Json FieldCodec<platform::SkyColorKeyGroup>::Write(const platform::SkyColorKeyGroup& g) {
    return Json{{"name", g.name}, {"keys", FieldCodec<std::vector<platform::SkyColorKey>>::Write(g.keys)}};
}

}  // namespace engine
