#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {

// A call of a named operation of a component, made in scene data: a button's press, an
// animation's end event. Written as
//   {"object": "panel", "component": "PanelItemActionsController", "operation": "Close"}
// with an optional "argument" for operations that take one.
struct Binding {
    ObjectRef object;
    std::uint32_t slot = 0;
    std::string component;
    std::string operation;
    OperationInfo::Call call;

    explicit operator bool() const { return bool(call); }
    // Calls the operation; throws engine::Error when the target object is gone.
    void Invoke() const;
};

template <>
struct FieldCodec<Binding> {
    static std::string Read(const Json& j, Binding& out, ReadContext& ctx);
    static Json Write(const Binding& b);
    static void Copy(Binding& d, const Binding& s, const CopyContext& ctx) {
        d = s;
        d.object = ctx.Map(s.object);
    }
};

}  // namespace engine
