#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/render/Primitives.h"
#include "engine/data/Json.h"

namespace app {

// A model: primitive meshes placed relative to their object, each with its own colour,
// which the renderer's material colour tints. A file models/NAME.json under the assets:
//   {"parts": [{"mesh": "Cylinder", "position": [0, 0.5, 0], "euler": [0, 0, 0],
//               "scale": [0.2, 0.5, 0.2], "color": [0.45, 0.3, 0.15, 1]}, ...]}
// Every member of a part but "mesh" is optional.
struct ModelPart {
    Primitive mesh = Primitive::Cube;
    glm::mat4 local{1.0f};
    glm::vec4 color{1.0f};
};

class ModelLibrary {
public:
    using LogLine = std::function<void(const std::string&)>;
    ModelLibrary(std::filesystem::path assetsDir, LogLine log) : _assetsDir(std::move(assetsDir)), _log(std::move(log)) {}

    // The model's parts, loaded on first use; a model that cannot be read (missing, damaged,
    // absurdly large) is drawn as the fallback box, after one log line naming the file and
    // what is wrong with it.
    const std::vector<ModelPart>& Find(const std::string& name);
    static std::vector<ModelPart> Fallback();

    // Reads a model's JSON; nothing, with error naming the place, when it is malformed.
    static std::optional<std::vector<ModelPart>> Parse(const engine::Json& j, std::string& error);

private:
    std::filesystem::path _assetsDir;
    LogLine _log;
    std::unordered_map<std::string, std::vector<ModelPart>> _models;
};

}  // namespace app
