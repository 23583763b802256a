/*
 * Turns a binding in scene data into a ready call and back. Read finds the object, the component
 * and the operation by name once and keeps the slot and the call, so Invoke looks up no names.
 * Errors come back as text, empty for success, and a failed Read leaves out as it was.
 */
#include "engine/scene/Binding.h"

namespace engine {

void Binding::Invoke() const {
    GameObject* o = object.Get();
    // The handle is asked at every call because the object may go after loading; the slot is
    // checked before ComponentAt uses it.
    if (!o || slot >= o->ComponentCount()) throw MissingReference(component + "." + operation);
    call(o->ComponentAt(slot));
}

std::string FieldCodec<Binding>::Read(const Json& j, Binding& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return {};
    }
    if (!j.is_object()) return "expected {\"object\", \"component\", \"operation\"}, got " + JsonKind(j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "object" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
            return "unknown key \"" + it.key() + "\" in a binding";
    if (!j.contains("object") || !j.contains("component") || !j.contains("operation") ||
        !j["component"].is_string() || !j["operation"].is_string())
        return "a binding needs \"object\", \"component\" and \"operation\"";
    std::string error;
    ObjectRef target = ctx.ResolveObject(j["object"], error);
    if (!error.empty()) return error;
    Binding b;
    b.object = target;
    b.component = j["component"].get<std::string>();
    b.operation = j["operation"].get<std::string>();
    const Component* found = nullptr;
    // The search stops at the first match, so of two components of one type the lower slot gets
    // the call.
    for (std::size_t i = 0; i < target->ComponentCount() && !found; ++i)
        if (target->ComponentAt(i).Type().name == b.component) {
            found = &target->ComponentAt(i);
            b.slot = std::uint32_t(i);
        }
    if (!found) return "object \"" + target->Name() + "\" has no " + b.component;
    const OperationInfo* op = found->Type().FindOperation(b.operation);
    if (!op) return b.component + " has no operation \"" + b.operation + "\"";
    // A missing argument becomes a null pointer, while a JSON null is passed on as a value for the
    // operation to judge.
    const Json* argument = j.contains("argument") ? &j["argument"] : nullptr;
    b.call = op->bind(argument, ctx, error);
    if (!error.empty()) return b.component + "." + b.operation + ": " + error;
    out = std::move(b);
    return {};
}

Json FieldCodec<Binding>::Write(const Binding& b) {
    if (!b) return nullptr;
    const GameObject* o = b.object.Get();
    return Json{{"object", o ? Json(o->Serial()) : Json(nullptr)}, {"component", b.component}, {"operation", b.operation}};
}

}  // namespace engine
