/*
 * Gives a component its host's services, all reached through its object, so these calls need the
 * component to be attached first. A delayed call is an ordinary routine of the component, which
 * StopRoutines therefore ends too.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"
#include "engine/scene/Declaration.h"

namespace engine {

// Members of a group are forgotten by the host when their object is destroyed; this catches
// the ones that go another way (a template's prototype, the host's own end).
Component::~Component() {
    // The link is stored plus one, so zero means no group and spares the call.
    if (_groupLinks && _object) _object->GetHost().GetGroups().Forget(*this);
}

Host& Component::GetHost() const { return _object->GetHost(); }
Log& Component::GetLog() const { return GetHost().GetLog(); }
const Time& Component::GetTime() const { return GetHost().GetTime(); }
Random& Component::GetRandom() const { return GetHost().GetRandom(); }
ObjectRef Component::ObjectHandle() const { return _object->Ref(); }

void Component::StartRoutine(Routine routine) {
    GetHost().GetRoutines().Start(std::move(routine), *this);
}

void Component::StopRoutines() { GetHost().GetRoutines().Stop(*this); }

namespace {
// The call is taken by value because the routine outlives the Invoke that started it.
Routine DelayedCall(Component& self, OperationInfo::Call call, float delay) {
    co_await WaitSeconds{delay};
    call(self);
}
}  // namespace

void Component::Invoke(std::string_view operation, float delaySeconds) {
    const OperationInfo* op = Type().FindOperation(operation);
    // An operation with an argument is refused here, at once, not when the delay is over.
    if (!op || op->takesArgument) throw Error("no operation \"" + std::string(operation) + "\" without argument");
    // Bind demands a context, but without an argument there is nothing to resolve.
    struct NoContext : ReadContext {
        ObjectRef ResolveObject(const Json&, std::string&) override { return {}; }
        TemplateRef ResolveTemplate(const std::string&, std::string&) override { return {}; }
        const void* ResolveAsset(std::type_index, const std::string&, std::string&) override { return nullptr; }
    } none;
    std::string error;
    OperationInfo::Call call = op->bind(nullptr, none, error);
    StartRoutine(DelayedCall(*this, std::move(call), delaySeconds));
}

}  // namespace engine
