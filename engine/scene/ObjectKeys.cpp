#include "engine/scene/ObjectKeys.h"

#include <functional>
#include <type_traits>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// An object's own keys hold plain values: nothing of the file to resolve.
struct NoReferences : ReadContext {
    ObjectRef ResolveObject(const Json&, std::string& e) override { return e = "not a reference field", ObjectRef(); }
    TemplateRef ResolveTemplate(const std::string&, std::string& e) override { return e = "not here", TemplateRef(); }
    const void* ResolveAsset(std::type_index, const std::string&, std::string& e) override { return e = "not here", nullptr; }
};

// Reads a V and hands it to Set, a member of GameObject or a function that may refuse the
// value with an error.
template <class V, auto Set>
std::string Read(GameObject& object, const Json& value) {
    NoReferences plain;
    V v{};
    if (std::string e = FieldCodec<V>::Read(value, v, plain); !e.empty()) return e;
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(Set), GameObject&, const V&>>) {
        std::invoke(Set, object, v);
        return {};
    } else {
        return std::invoke(Set, object, v);
    }
}

template <auto Get, auto Set>
void Copy(GameObject& to, const GameObject& from) {
    std::invoke(Set, to, std::invoke(Get, from));
}

template <auto Get>
Json Dump(const GameObject& object) {
    const auto value = std::invoke(Get, object);
    return FieldCodec<std::remove_cvref_t<decltype(value)>>::Write(value);
}

std::string SetLayerInRange(GameObject& object, const int& layer) {
    if (layer < 0 || layer > 31) return std::to_string(layer) + " is not in 0 to 31";
    object.SetLayer(layer);
    return {};
}

void SetEuler(GameObject& object, const glm::vec3& degrees) { object.SetLocalRotation(EulerDegrees(degrees)); }

// The dump names objects by serial, which stays unique for the host's lifetime; scene ids are
// the file's own and are gone once it is read.
Json DumpParent(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return parent ? Json(parent->Serial()) : Json(nullptr);
}
}  // namespace

const std::vector<ObjectKey>& ObjectKeys() {
    using O = GameObject;
    // Scene data places an object in its parent (local values); the dump tells where it ended
    // up (world position and rotation, whether it takes part in the frame).
    static const std::vector<ObjectKey> keys{
        {"id", nullptr, nullptr, Dump<&O::Serial>},
        {"name", Read<std::string, &O::SetName>, Copy<&O::Name, &O::SetName>, Dump<&O::Name>},
        {"tag", Read<std::string, &O::SetTag>, Copy<&O::Tag, &O::SetTag>, Dump<&O::Tag>},
        {"layer", Read<int, SetLayerInRange>, Copy<&O::Layer, &O::SetLayer>, Dump<&O::Layer>},
        {"active", Read<bool, &O::SetActive>, Copy<&O::ActiveSelf, &O::SetActive>, Dump<&O::ActiveInHierarchy>},
        {"parent", nullptr, nullptr, DumpParent},
        {"position", Read<glm::vec3, &O::SetLocalPosition>, Copy<&O::LocalPosition, &O::SetLocalPosition>,
         Dump<&O::Position>},
        {"rotation", Read<glm::quat, &O::SetLocalRotation>, Copy<&O::LocalRotation, &O::SetLocalRotation>,
         Dump<&O::Rotation>},
        {"euler", Read<glm::vec3, SetEuler>, nullptr, nullptr},
        {"scale", Read<glm::vec3, &O::SetLocalScale>, Copy<&O::LocalScale, &O::SetLocalScale>, Dump<&O::LocalScale>},
    };
    return keys;
}

const ObjectKey* FindObjectKey(std::string_view name) {
    for (const ObjectKey& key : ObjectKeys())
        if (name == key.name) return &key;
    return nullptr;
}

}  // namespace engine
