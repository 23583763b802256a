#include "app/render/ModelLibrary.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/data/JsonText.h"
#include "engine/io/PlainFile.h"

namespace app {

namespace {
// Reads an array of n numbers into out; an error text otherwise.
template <int N>
std::string Numbers(const engine::Json& part, const char* key, glm::vec<N, float>& out) {
    const auto it = part.find(key);
    if (it == part.end()) return {};
    if (!it->is_array() || it->size() != std::size_t(N)) return std::string(key) + ": expected " + std::to_string(N) + " numbers";
    for (int i = 0; i < N; ++i) {
        const engine::Json& v = (*it)[std::size_t(i)];
        // A double beyond float's range has no float value: converting it is undefined.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 3.0e38)
            return std::string(key) + ": expected " + std::to_string(N) + " numbers";
        out[i] = v.get<float>();
    }
    return {};
}

std::string ReadPart(const engine::Json& p, ModelPart& out) {
    if (!p.is_object()) return "expected an object";
    for (const auto& [key, value] : p.items())
        if (key != "mesh" && key != "position" && key != "euler" && key != "scale" && key != "color")
            return "unknown member \"" + key + "\"";
    const auto mesh = p.find("mesh");
    if (mesh == p.end() || !mesh->is_string()) return "mesh: expected a mesh name";
    const auto primitive = PrimitiveFromName(mesh->get<std::string>());
    if (!primitive) return "mesh: unknown mesh \"" + mesh->get<std::string>() + "\"";
    out.mesh = *primitive;
    glm::vec3 position(0), euler(0), scale(1);
    for (auto e : {Numbers(p, "position", position), Numbers(p, "euler", euler), Numbers(p, "scale", scale),
                   Numbers(p, "color", out.color)})
        if (!e.empty()) return e;
    out.local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::EulerDegrees(euler)) *
                glm::scale(glm::mat4(1.0f), scale);
    return {};
}
}  // namespace

std::optional<std::vector<ModelPart>> ModelLibrary::Parse(const engine::Json& j, std::string& error) {
    const auto parts = j.is_object() ? j.find("parts") : j.end();
    if (!j.is_object() || parts == j.end() || !parts->is_array()) {
        error = "expected {\"parts\": [...]}";
        return std::nullopt;
    }
    std::vector<ModelPart> out(parts->size());
    for (std::size_t i = 0; i < parts->size(); ++i)
        if (auto e = ReadPart((*parts)[i], out[i]); !e.empty()) {
            error = "parts[" + std::to_string(i) + "]: " + e;
            return std::nullopt;
        }
    return out;
}

// A model file larger than this is refused unread: the largest of ours is a few kilobytes.
constexpr std::uintmax_t kMaxModelBytes = 4u << 20;

// What a model that cannot be read is drawn as, so the thing is still there to see and use:
// a plain box of its renderer's colour.
std::vector<ModelPart> ModelLibrary::Fallback() {
    ModelPart box;
    box.local = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.4f, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f));
    box.color = {0.75f, 0.7f, 0.62f, 1};
    return {box};
}

const std::vector<ModelPart>& ModelLibrary::Find(const std::string& name) {
    if (auto it = _models.find(name); it != _models.end()) return it->second;
    // The name was checked by the renderer component, so it stays inside models/.
    const auto path = _assetsDir / "models" / (name + ".json");
    const engine::FileRead read = engine::ReadAsset(path, "models/" + name + ".json");
    std::vector<ModelPart> parts;
    std::string error;
    if (read.status != engine::FileRead::Status::Read) {
        error = read.status == engine::FileRead::Status::Missing ? "cannot read the file" : read.error;
    } else if (read.text.size() > kMaxModelBytes) {
        error = "larger than " + std::to_string(kMaxModelBytes >> 20) + " MiB";
    } else {
        std::string why;
        const engine::Json j = engine::ParseJsonText(read.text, &why);
        if (j.is_discarded()) error = "not valid JSON (" + why + ")";
        else if (auto parsed = Parse(j, error)) parts = std::move(*parsed);
    }
    if (!error.empty()) {
        _log("Models: models/" + name + ".json: " + error + "; drawing a plain box for it");
        parts = Fallback();
    }
    return _models.emplace(name, std::move(parts)).first->second;
}

}  // namespace app
