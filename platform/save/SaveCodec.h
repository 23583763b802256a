#pragma once
#include <cmath>
#include <stdexcept>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

// How the save system stores values that nlohmann/json does not know by itself. A position
// is an object {"x", "y", "z"}, readable by eye in a save file. Reading is strict: a value
// that is not what was saved throws, and the load reports the file as damaged.
namespace nlohmann {

template <>
struct adl_serializer<glm::vec3> {
    template <class Json>
    static void to_json(Json& j, const glm::vec3& v) {
        j = Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
    }
    template <class Json>
    static void from_json(const Json& j, glm::vec3& v) {
        if (!j.is_object()) throw std::runtime_error("a position must be an object with x, y and z");
        v = glm::vec3(Coordinate(j, "x"), Coordinate(j, "y"), Coordinate(j, "z"));
    }

private:
    template <class Json>
    static float Coordinate(const Json& j, const char* name) {
        const auto it = j.find(name);
        if (it == j.end() || !it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
        const float value = it->template get<float>();
        if (!std::isfinite(value)) throw std::runtime_error(std::string("\"") + name + "\" is out of range");
        return value;
    }
};

}  // namespace nlohmann
