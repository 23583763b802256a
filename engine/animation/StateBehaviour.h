#pragma once
#include <initializer_list>
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/data/Json.h"

namespace engine {

class Animator;

// A small piece of logic attached to a state of a state machine, run when an animator
// enters that state. Types are registered by name with the animation system; the state
// machine's file names them and gives their fields. One instance serves every animator
// that uses the state machine, so a behaviour keeps no per-animator state.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // Reads the behaviour's fields (a JSON object, possibly empty); an error text, empty on success.
    virtual std::string Read(const Json& fields) = 0;
    virtual void OnStateEnter(Animator& animator) = 0;

protected:
    // An error naming the first key of fields that is not one of known.
    static std::string OnlyKeys(const Json& fields, std::initializer_list<const char*> known);
    // Reads fields[name] when present, with the same rules as scene data.
    template <class T>
    static std::string ReadField(const Json& fields, const char* name, T& out);
};

namespace detail {
ReadContext& NoReferences();
}

template <class T>
std::string StateBehaviour::ReadField(const Json& fields, const char* name, T& out) {
    if (!fields.contains(name)) return {};
    std::string e = FieldCodec<T>::Read(fields[name], out, detail::NoReferences());
    return e.empty() ? e : std::string(name) + ": " + e;
}

}  // namespace engine
