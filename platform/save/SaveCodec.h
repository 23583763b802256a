#pragma once
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "engine/data/Json.h"

namespace platform {

// How the save system turns a value into JSON and back. By default through nlohmann/json's
// own conversions (numbers, text, lists, and types with to_json/from_json beside them);
// specialised here for the values it keeps that are not ours to give such functions.
// Reading is strict: a value that is not what was saved throws, and the load reports the
// file as damaged.
template <class T>
struct SaveCodec {
    static engine::Json ToJson(const T& value) { return engine::Json(value); }
    static T FromJson(const engine::Json& j) { return j.get<T>(); }
};

// A position: an object {"x", "y", "z"}, readable by eye in a save file.
template <>
struct SaveCodec<glm::vec3> {
    static engine::Json ToJson(const glm::vec3& v) { return engine::Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    static glm::vec3 FromJson(const engine::Json& j) {
        if (!j.is_object()) throw std::runtime_error("a position must be an object with x, y and z");
        return {Coordinate(j, "x"), Coordinate(j, "y"), Coordinate(j, "z")};
    }

private:
    static float Coordinate(const engine::Json& j, const char* name) {
        const auto it = j.find(name);
        if (it == j.end() || !it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
        const float value = it->get<float>();
        if (!std::isfinite(value)) throw std::runtime_error(std::string("\"") + name + "\" is out of range");
        return value;
    }
};

}  // namespace platform
