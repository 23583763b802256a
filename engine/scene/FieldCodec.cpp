/*
 * Turns JSON into rotations, colours and runs of floats, or into an error text that says what was
 * wrong. Both Read methods parse into locals and assign the caller's value last, so a failure
 * leaves it as it was. Their array forms go through ReadFloats for the shape and range checks.
 */
#include "engine/scene/FieldCodec.h"

#include <cstdio>

namespace engine {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

// Entries are stored as they pass, so a failure at index 2 has already overwritten 0 and 1;
// callers needing all or nothing pass a local array.
std::string ReadFloats(const Json& j, float* out, int n) {
    if (!j.is_array() || j.size() != std::size_t(n))
        return "expected an array of " + std::to_string(n) + " numbers, got " + JsonKind(j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers";
        const double v = j[i].get<double>();
        // Tested after narrowing: 1e39 is finite as a double but infinite as a float.
        if (!std::isfinite(float(v))) return "number out of range";
        out[i] = float(v);
    }
    return {};
}

std::string FieldCodec<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext&) {
    float v[4];
    if (auto e = ReadFloats(j, v, 4); !e.empty()) return e;
    // The glm constructor takes w first, while the JSON has it last.
    glm::quat q(v[3], v[0], v[1], v[2]);
    const float length = glm::length(q);
    if (length < 1e-6f) return "a rotation cannot be all zeros";
    out = q / length;
    return {};
}

std::string FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        // %n stores the characters consumed and is not counted in the result: "#12345g" yields
        // three numbers but stops at 6, so it is refused.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9);
        if (!ok) return "expected a colour like \"#rrggbb\", got \"" + s + "\"";
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return {};
    }
    // Alpha starts at 1, so three entries give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (auto e = ReadFloats(j, v, 3); !e.empty()) return e;
    } else if (auto e = ReadFloats(j, v, 4); !e.empty()) {
        return "expected [r, g, b] or [r, g, b, a], got " + JsonKind(j);
    }
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

}  // namespace engine
