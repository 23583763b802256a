#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectKeys.h"

// The list behind ObjectKeys, in a header so that the template copy, which runs for every
// object of a generated world, inlines its part instead of calling through the table.
namespace engine::object_keys {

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

template <auto Get>
Json Dump(const GameObject& object) {
    const auto value = std::invoke(Get, object);
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<V, Json>) return value;
    else return FieldCodec<V>::Write(value);
}

inline std::string SetLayerInRange(GameObject& object, const int& layer) {
    if (layer < 0 || layer > 31) return std::to_string(layer) + " is not in 0 to 31";
    object.SetLayer(layer);
    return {};
}

inline void SetEuler(GameObject& object, const glm::vec3& degrees) { object.SetLocalRotation(EulerDegrees(degrees)); }

// The dump names objects by serial, which stays unique for the host's lifetime; scene ids are
// the file's own and are gone once it is read.
inline Json DumpParent(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return parent ? Json(parent->Serial()) : Json(nullptr);
}

// A key's name as a template argument, so that each key of the list is one type.
template <std::size_t N>
struct KeyName {
    char text[N];
    constexpr KeyName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// A key scene data sets (through ReadSet, which may refuse the value), a copy takes from its
// prototype (Get, then Set) and the dump shows (Shown).
template <KeyName Name, class V, auto Get, auto Set, auto Shown = Get, auto ReadSet = Set>
struct Value {
    static ObjectKey Entry() { return {Name.text, Read<V, ReadSet>, Dump<Shown>}; }
    static void CopyInto(GameObject& to, const GameObject& from) { std::invoke(Set, to, std::invoke(Get, from)); }
};

// A text key whose copy shares the prototype's text (Share) instead of setting it anew: a
// generated world copies the same few names and tags a hundred thousand times.
template <KeyName Name, auto Get, auto Set, auto Share>
struct SharedText : Value<Name, std::string, Get, Set> {
    static void CopyInto(GameObject& to, const GameObject& from) { std::invoke(Share, to, from); }
};

// A key scene data may use that is another key's value in other words: never copied or dumped.
template <KeyName Name, class V, auto ReadSet>
struct Spelling {
    static ObjectKey Entry() { return {Name.text, Read<V, ReadSet>, nullptr}; }
    static void CopyInto(GameObject&, const GameObject&) {}
};

// What only the dump shows.
template <KeyName Name, auto Get>
struct DumpOnly {
    static ObjectKey Entry() { return {Name.text, nullptr, Dump<Get>}; }
    static void CopyInto(GameObject&, const GameObject&) {}
};

template <class... Keys>
struct KeyList {
    static std::vector<ObjectKey> Entries() { return {Keys::Entry()...}; }
    static void CopyAll(GameObject& to, const GameObject& from) { (Keys::CopyInto(to, from), ...); }
};

using O = GameObject;
// Scene data places an object in its parent (local values); the dump tells where it ended up
// (world position and rotation, whether it takes part in the frame).
using Keys = KeyList<
    DumpOnly<"id", &O::Serial>,
    SharedText<"name", &O::Name, &O::SetName, &O::ShareName>,
    SharedText<"tag", &O::Tag, &O::SetTag, &O::ShareTag>,
    Value<"layer", int, &O::Layer, &O::SetLayer, &O::Layer, SetLayerInRange>,
    Value<"active", bool, &O::ActiveSelf, &O::SetActive, &O::ActiveInHierarchy>,
    DumpOnly<"parent", DumpParent>,
    Value<"position", glm::vec3, &O::LocalPosition, &O::SetLocalPosition, &O::Position>,
    Value<"rotation", glm::quat, &O::LocalRotation, &O::SetLocalRotation, &O::Rotation>,
    Spelling<"euler", glm::vec3, SetEuler>,
    Value<"scale", glm::vec3, &O::LocalScale, &O::SetLocalScale>>;

}  // namespace engine::object_keys
