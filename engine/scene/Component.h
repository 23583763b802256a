#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/scene/ObjectRef.h"
#include "engine/core/SlabAllocator.h"

namespace engine {

class GameObject;
class Host;
class Log;
class Random;
class Routine;
struct Contact;
struct Time;
struct TypeInfo;

// Base of every component. A component overrides the steps it uses; the host calls them in
// the frame order of docs/architecture.md. Scene-data fields and named operations are
// declared once, in the class's static Declare function (see engine/scene/Declaration.h).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const TypeInfo& Type() const = 0;

    // Components of a kind made one after another lie together in memory (SlabAllocator.h).
    static void* operator new(std::size_t size) { return SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SlabFree(block, size); }

    GameObject& Object() const { return *_object; }
    Host& GetHost() const;
    Log& GetLog() const;
    const Time& GetTime() const;
    Random& GetRandom() const;
    ObjectRef ObjectHandle() const;
    std::uint32_t Slot() const { return _slot; }
    bool IsStarted() const { return _started; }

    // Runs the routine's first step now, inside this call; later steps run from the frame
    // loop until the routine ends or this component's object goes away.
    void StartRoutine(Routine routine);
    // Ends every routine of this component without resuming it.
    void StopRoutines();
    // Calls the declared operation (no argument) after delaySeconds of game time.
    void Invoke(std::string_view operation, float delaySeconds);

    // The steps the host keeps per-frame lists for. A component is listed for those its type
    // overrides (TypeInfo::steps); the base versions also clear their bit the first time they
    // run, so a step that only calls the base stops being called.
    static constexpr std::uint8_t kWantsFrame = 1, kWantsAfterFrame = 2, kWantsPhysicsStep = 4;
    // In TypeInfo::steps only: the type overrides OnDestroy. Destruction visits the components
    // of an object only when one of them has such a step.
    static constexpr std::uint8_t kHasDestroyStep = 8;

    // Lifecycle steps.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() { _wants &= ~kWantsFrame; }
    virtual void OnAfterFrame() { _wants &= ~kWantsAfterFrame; }
    virtual void OnPhysicsStep() { _wants &= ~kWantsPhysicsStep; }
    virtual void OnDestroy() {}
    // Event steps, called by the physics system.
    virtual void OnContactStart(const Contact& contact) { (void)contact; }
    virtual void OnTriggerEnter(GameObject& other) { (void)other; }
    virtual void OnTriggerExit(GameObject& other) { (void)other; }

private:
    friend class Host;
    friend class GameObject;
    friend class Groups;
    friend class Scheduler;
    GameObject* _object = nullptr;
    std::uint32_t _typePlace = 0;   // the place in the host's list of its type
    std::uint32_t _groupLinks = 0;  // the first of its group memberships (Groups), plus one
    std::uint16_t _slot = 0;
    std::uint8_t _wants = kWantsFrame | kWantsAfterFrame | kWantsPhysicsStep;
    // Flags of one byte, so that the scheduler's link below keeps a component at 32 bytes.
    bool _created : 1 = false;
    bool _started : 1 = false;
    bool _startQueued : 1 = false;
    bool _destroyed : 1 = false;
    // The scheduler's slot of its latest waiting routine, plus one; none: 0, and its object's
    // destruction need not ask the scheduler.
    std::uint32_t _firstRoutine = 0;
};

// A handle to the component, of its own type.
template <class T>
ComponentRef<T> RefTo(const T& component) {
    return {component.ObjectHandle(), component.Slot()};
}

}  // namespace engine

// In a component's class body: the type's declaration, built once from its Declare function.
#define HOMESTEAD_COMPONENT(Class)                                                      \
public:                                                                                 \
    static const ::engine::TypeInfo& StaticType() {                                     \
        static const ::engine::TypeInfo info = ::engine::MakeTypeInfo<Class>(#Class);   \
        return info;                                                                    \
    }                                                                                   \
    const ::engine::TypeInfo& Type() const override { return StaticType(); }            \
                                                                                        \
private:
