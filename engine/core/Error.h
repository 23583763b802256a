#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// What a step throws when it meets something it cannot go on with: a missing scene
// reference, a destroyed object, an asynchronous operation that failed. The host catches
// it around every step, event and routine resumption and logs one line; the game goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene reference that scene data left empty, or whose target is gone: a malformed scene.
class MissingReference : public Error {
public:
    explicit MissingReference(const std::string& field)
        : Error("missing reference \"" + field + "\""), _field(field) {}
    const std::string& Field() const { return _field; }

private:
    std::string _field;
};

// Returns the referenced thing, or throws MissingReference naming the field.
template <class Ref>
auto& Require(const Ref& ref, const char* field) {
    auto* target = ref.Get();
    if (!target) throw MissingReference(field);
    return *target;
}

}  // namespace engine
