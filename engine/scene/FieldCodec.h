#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"

namespace engine {

// Names of an enumeration's values, for scene data and the dump. Specialise per enum:
//   template <> struct engine::EnumNames<Sim::Kind> {
//       static constexpr std::pair<Sim::Kind, const char*> values[] = {{Sim::Kind::A, "A"}};
//   };
template <class E>
struct EnumNames;

// How one kind of field value is read from scene data, written to the dump and copied from
// a template's prototype. Read returns an error text, empty on success, and leaves the value
// untouched on failure.
template <class T, class Enable = void>
struct FieldCodec;

// Field values whose codec copies them by assignment and whose bytes are the whole value: a
// copy of them may be a copy of their bytes.
template <class T>
inline constexpr bool kPlainField = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, glm::vec2> ||
                                    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                    std::is_same_v<T, glm::quat> || std::is_same_v<T, Color>;

// Values a codec copies by plain assignment (it says so with kCopyIsAssignment): a list of
// them is copied as a whole, one allocation instead of one default element and a copy each.
template <class T>
concept AssignedCopy = kPlainField<T> || requires { requires FieldCodec<T>::kCopyIsAssignment; };

std::string JsonKind(const Json& j);

template <>
struct FieldCodec<bool> {
    static std::string Read(const Json& j, bool& out, ReadContext&) {
        if (!j.is_boolean()) return "expected true or false, got " + JsonKind(j);
        out = j.get<bool>();
        return {};
    }
    static Json Write(bool v) { return v; }
    static void Copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Read(const Json& j, T& out, ReadContext&) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<std::uint64_t>();
                if (v > std::uint64_t(std::numeric_limits<T>::max())) return "number out of range";
                out = T(v);
            } else {
                const auto v = j.get<std::int64_t>();
                if (v < std::int64_t(std::numeric_limits<T>::min()) ||
                    (v > 0 && std::uint64_t(v) > std::uint64_t(std::numeric_limits<T>::max())))
                    return "number out of range";
                out = T(v);
            }
            return {};
        }
        return "expected a whole number, got " + JsonKind(j);
    }
    static Json Write(T v) { return v; }
    static void Copy(T& d, const T& s, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Read(const Json& j, T& out, ReadContext&) {
        if (!j.is_number()) return "expected a number, got " + JsonKind(j);
        const double v = j.get<double>();
        if (!std::isfinite(T(v))) return "number out of range";
        out = T(v);
        return {};
    }
    static Json Write(T v) { return v; }
    static void Copy(T& d, const T& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const Json& j, std::string& out, ReadContext&) {
        if (!j.is_string()) return "expected a text, got " + JsonKind(j);
        out = j.get<std::string>();
        return {};
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
    static constexpr bool kCopyIsAssignment = true;
};

// Reads N finite numbers from a JSON array of exactly N entries.
std::string ReadFloats(const Json& j, float* out, int n);

template <int N, class V>
struct VectorCodec {
    static std::string Read(const Json& j, V& out, ReadContext&) {
        V v{};
        if (auto e = ReadFloats(j, &v[0], N); !e.empty()) return e;
        out = v;
        return {};
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<glm::vec2> : VectorCodec<2, glm::vec2> {};
template <> struct FieldCodec<glm::vec3> : VectorCodec<3, glm::vec3> {};
template <> struct FieldCodec<glm::vec4> : VectorCodec<4, glm::vec4> {};

// Quaternions as [x, y, z, w], the order of the state dump.
template <>
struct FieldCodec<glm::quat> {
    static std::string Read(const Json& j, glm::quat& out, ReadContext&);
    static Json Write(const glm::quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void Copy(glm::quat& d, const glm::quat& s, const CopyContext&) { d = s; }
};

// Colours as [r, g, b] or [r, g, b, a] in [0, 1], or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string Read(const Json& j, Color& out, ReadContext&);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Read(const Json& j, E& out, ReadContext&) {
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::values)
                if (j.get<std::string>() == name) {
                    out = value;
                    return {};
                }
            return "no such value: \"" + j.get<std::string>() + "\"";
        }
        if (j.is_number_integer()) {
            for (const auto& [value, name] : EnumNames<E>::values)
                if (j.get<std::int64_t>() == std::int64_t(value)) {
                    out = value;
                    return {};
                }
            return "no such value: " + j.dump();
        }
        return "expected a value name, got " + JsonKind(j);
    }
    static Json Write(E v) {
        for (const auto& [value, name] : EnumNames<E>::values)
            if (value == v) return name;
        return std::int64_t(v);
    }
    static void Copy(E& d, const E& s, const CopyContext&) { d = s; }
};

// An object of the same file, named by its "id" there; null for none. Dumped as the
// object's dump id.
template <>
struct FieldCodec<ObjectRef> {
    static std::string Read(const Json& j, ObjectRef& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        std::string error;
        ObjectRef ref = ctx.ResolveObject(j, error);
        if (!error.empty()) return error;
        out = ref;
        return {};
    }
    static Json Write(const ObjectRef& r) {
        const GameObject* o = r.Get();
        return o ? Json(o->Serial()) : Json(nullptr);
    }
    static void Copy(ObjectRef& d, const ObjectRef& s, const CopyContext& ctx) { d = ctx.Map(s); }
};

// The first component of type T on the named object.
template <class T>
struct FieldCodec<ComponentRef<T>> {
    static std::string Read(const Json& j, ComponentRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        std::string error;
        ObjectRef ref = ctx.ResolveObject(j, error);
        if (!error.empty()) return error;
        ComponentRef<T> c = ref->template GetComponentRef<T>();
        if (!c) return "object \"" + ref->Name() + "\" has no " + TypeName();
        out = c;
        return {};
    }
    static Json Write(const ComponentRef<T>& r) {
        const GameObject* o = r.Object().Get();
        if (!o || !r) return nullptr;
        return Json{{"object", o->Serial()}, {"component", r.Slot()}};
    }
    static void Copy(ComponentRef<T>& d, const ComponentRef<T>& s, const CopyContext& ctx) {
        d = ComponentRef<T>(ctx.Map(s.Object()), s.Slot());
    }
    static std::string TypeName();
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string Read(const Json& j, TemplateRef& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a template name, got " + JsonKind(j);
        std::string error;
        TemplateRef t = ctx.ResolveTemplate(j.get<std::string>(), error);
        if (!error.empty()) return error;
        out = t;
        return {};
    }
    static Json Write(const TemplateRef& t) { return t ? Json(t.Name()) : Json(nullptr); }
    static void Copy(TemplateRef& d, const TemplateRef& s, const CopyContext&) { d = s; }
    static constexpr bool kCopyIsAssignment = true;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected an asset name, got " + JsonKind(j);
        std::string error;
        const void* asset = ctx.ResolveAsset(typeid(T), j.get<std::string>(), error);
        if (!error.empty()) return error;
        out = AssetRef<T>(j.get<std::string>(), static_cast<const T*>(asset));
        return {};
    }
    static Json Write(const AssetRef<T>& a) { return a ? Json(a.Name()) : Json(nullptr); }
    static void Copy(AssetRef<T>& d, const AssetRef<T>& s, const CopyContext&) { d = s; }
    static constexpr bool kCopyIsAssignment = true;
};

// Any list type: the one of a field may keep its blocks elsewhere (SlabAllocator).
template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static std::string Read(const Json& j, std::vector<T, A>& out, ReadContext& ctx) {
        if (!j.is_array()) return "expected an array, got " + JsonKind(j);
        std::vector<T, A> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                if (auto e = FieldCodec<bool>::Read(j[i], b, ctx); !e.empty()) return "[" + std::to_string(i) + "]: " + e;
                values[i] = b;
            } else if (auto e = FieldCodec<T>::Read(j[i], values[i], ctx); !e.empty()) {
                return "[" + std::to_string(i) + "]: " + e;
            }
        }
        out = std::move(values);
        return {};
    }
    static Json Write(const std::vector<T, A>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x));
        return a;
    }
    static void Copy(std::vector<T, A>& d, const std::vector<T, A>& s, const CopyContext& ctx) {
        if constexpr (AssignedCopy<T>) {
            d = s;
        } else {
            d.resize(s.size());
            for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
        }
    }
};

}  // namespace engine
