#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// One declared field of a component type.
struct FieldInfo {
    std::string name;
    bool stateOnly = false;  // run-time state: dumped, never read from scene data or copied
    std::function<std::string(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, const Component&, const CopyContext&)> copy;
    // A field whose copy is its bytes (numbers, vectors, colours, enumerations): plainSize is
    // its size and offset finds it in a component of the type, so a template's copy plan
    // copies runs of such fields with one memcpy. Zero for every other field.
    std::size_t plainSize = 0;
    std::function<std::size_t(const Component&)> offset;
};

// One public named operation: no result, no argument or one argument from scene data.
struct OperationInfo {
    using Call = std::function<void(Component&)>;
    std::string name;
    bool takesArgument = false;
    // Decodes the argument (null when there is none) and returns the ready call, or an empty
    // call with error set.
    std::function<Call(const Json* argument, ReadContext&, std::string& error)> bind;
};

// Everything the host knows of a component type, made once from its Declare function. Scene
// loading, template copies, bindings by name, delayed calls and the dump all use this.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Which of the per-frame, after-frame and physics steps the type overrides
    // (Component::kWantsFrame and its siblings): the host lists a component only for those,
    // so the thousands of components of a world that never step cost no list entries. Also
    // whether it has a destruction step (Component::kHasDestroyStep).
    std::uint8_t steps = 0xff;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* FindOperation(std::string_view n) const {
        for (const auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

// The builder a component's Declare(Declaration<T>&) receives.
template <class T>
class Declaration {
public:
    explicit Declaration(TypeInfo& info) : _info(info) {}

    // A scene-data field: read from scene data, copied from templates, dumped.
    template <class M, class C>
    Declaration& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return FieldAt<M>(name, [member](auto& t) -> auto& { return t.*member; });
    }
    // A field of a struct the component holds (part): to scene data, copies and the dump it
    // is one of the component's own.
    template <class M, class Q, class P, class C>
    Declaration& Field(const char* name, P C::*part, M Q::*member) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Q, P>);
        return FieldAt<M>(name, [part, member](auto& t) -> auto& { return (t.*part).*member; });
    }

    // Run-time state: only dumped.
    template <class M, class C>
    Declaration& State(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return State(name, [member](const T& t) { return FieldCodec<M>::Write(t.*member); });
    }
    template <class M, class Q, class P, class C>
    Declaration& State(const char* name, P C::*part, M Q::*member) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Q, P>);
        return State(name, [part, member](const T& t) { return FieldCodec<M>::Write((t.*part).*member); });
    }
    Declaration& State(const char* name, std::function<Json(const T&)> writer) {
        FieldInfo f;
        f.name = name;
        f.stateOnly = true;
        f.write = [writer = std::move(writer)](const Component& c) {
            const T& t = static_cast<const T&>(c);
            BeforeUse(t);
            return writer(t);
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    Declaration& Operation(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op;
        op.name = name;
        op.bind = [fn](const Json* argument, ReadContext&, std::string& error) -> OperationInfo::Call {
            if (argument && !argument->is_null()) {
                error = "takes no argument";
                return {};
            }
            return [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        };
        _info.operations.push_back(std::move(op));
        return *this;
    }

    template <class C, class A>
    Declaration& Operation(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::remove_cvref_t<A>;
        OperationInfo op;
        op.name = name;
        op.takesArgument = true;
        op.bind = [fn](const Json* argument, ReadContext& ctx, std::string& error) -> OperationInfo::Call {
            Value value{};
            if (!argument) {
                error = "needs an argument";
                return {};
            }
            error = FieldCodec<Value>::Read(*argument, value, ctx);
            if (!error.empty()) return {};
            return [fn, value](Component& c) { (static_cast<T&>(c).*fn)(value); };
        };
        _info.operations.push_back(std::move(op));
        return *this;
    }

private:
    // A component type with a BeforeFieldsUsed() const brings its fields up to date before any
    // of them is read or written by name (state it keeps elsewhere for speed).
    static void BeforeUse(const T& t) {
        if constexpr (requires(const T& x) { x.BeforeFieldsUsed(); }) t.BeforeFieldsUsed();
    }
    // access(component) is the field. A component type with an OnFieldsWritten() hears of every
    // field that scene data or a copy wrote (a copy plan's runs of plain bytes reach only new
    // components, which have no one to tell yet).
    template <class M, class Access>
    Declaration& FieldAt(const char* name, Access access) {
        FieldInfo f;
        f.name = name;
        f.read = [access](Component& c, const Json& j, ReadContext& ctx) {
            T& t = static_cast<T&>(c);
            BeforeUse(t);
            std::string error = FieldCodec<M>::Read(j, access(t), ctx);
            if constexpr (requires(T& x) { x.OnFieldsWritten(); }) t.OnFieldsWritten();
            return error;
        };
        f.write = [access](const Component& c) {
            const T& t = static_cast<const T&>(c);
            BeforeUse(t);
            return FieldCodec<M>::Write(access(t));
        };
        f.copy = [access](Component& d, const Component& s, const CopyContext& ctx) {
            T& t = static_cast<T&>(d);
            const T& source = static_cast<const T&>(s);
            BeforeUse(t);
            BeforeUse(source);
            FieldCodec<M>::Copy(access(t), access(source), ctx);
            if constexpr (requires(T& x) { x.OnFieldsWritten(); }) t.OnFieldsWritten();
        };
        if constexpr (kPlainField<M>) {
            static_assert(std::is_trivially_copyable_v<M>);
            f.plainSize = sizeof(M);
            f.offset = [access](const Component& c) {
                const auto* field = reinterpret_cast<const char*>(&access(static_cast<const T&>(c)));
                return std::size_t(field - reinterpret_cast<const char*>(&c));
            };
        }
        _info.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& _info;
};

// Whether T, or a base between it and Component, overrides a step. A pointer to a member that
// nobody overrode has the type of Component's member; one that is not accessible from here
// was redeclared, so it counts as overridden.
#define HOMESTEAD_OVERRIDES(T, Step)                                                       \
    []() constexpr {                                                                       \
        if constexpr (requires { &T::Step; })                                              \
            return !std::is_same_v<decltype(&T::Step), void (Component::*)()>;             \
        else                                                                               \
            return true;                                                                   \
    }()

template <class T>
constexpr std::uint8_t StepsOf() {
    return std::uint8_t((HOMESTEAD_OVERRIDES(T, OnFrame) ? Component::kWantsFrame : 0) |
                        (HOMESTEAD_OVERRIDES(T, OnAfterFrame) ? Component::kWantsAfterFrame : 0) |
                        (HOMESTEAD_OVERRIDES(T, OnPhysicsStep) ? Component::kWantsPhysicsStep : 0) |
                        (HOMESTEAD_OVERRIDES(T, OnDestroy) ? Component::kHasDestroyStep : 0));
}
#undef HOMESTEAD_OVERRIDES

template <class T>
TypeInfo MakeTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    info.steps = StepsOf<T>();
    info.create = [] { return std::make_unique<T>(); };
    Declaration<T> declaration(info);
    T::Declare(declaration);
    return info;
}

template <class T>
std::string FieldCodec<ComponentRef<T>>::TypeName() {
    return T::StaticType().name;
}

}  // namespace engine
