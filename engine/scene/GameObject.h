#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Assert.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneChanges.h"
#include "engine/core/SlabAllocator.h"
#include "engine/core/StringTable.h"

namespace engine {

class Component;
class Host;
struct TypeInfo;

enum class Space { Self, World };

// A scene object: name, tag, layer, activation, a place in the hierarchy, a transform and
// an ordered list of components. Reached from outside through ObjectRef handles.
class GameObject {
public:
    GameObject(Host& host, ObjectRef self);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    static void* operator new(std::size_t size) { return SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SlabFree(block, size); }

    Host& GetHost() const { return _host; }
    // Its own handle, kept from its creation: a slot's generation changes only when the object
    // in it is gone.
    ObjectRef Ref() const { return _self; }
    // A number unique among the objects of a run, given in creation order; the state dump's id.
    std::uint64_t Serial() const { return _serial; }
    // A live root's place in the scene's order of roots: of two live roots, the smaller comes
    // first in Host::GetRootObjects (places may have gaps; their order always holds).
    std::uint32_t RootOrder() const { return _rootPlace; }

    const std::string& Name() const { return _name.Text(); }
    void SetName(std::string name);
    const std::string& Tag() const { return _tag.Text(); }
    void SetTag(std::string tag);
    // The other object's name or tag text itself (no string-table lookup), for an object that
    // is not yet part of the scene (a template's copy being built).
    void ShareName(const GameObject& from);
    void ShareTag(const GameObject& from);
    bool CompareTag(std::string_view tag) const { return _tag.Text() == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // Activation: an object takes part in the frame only while it and all its ancestors are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Part of the running scene (not a template's prototype, not being loaded).
    bool IsLive() const { return _live; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }
    // Its destruction steps are running or have run: it goes once they are done.
    bool IsBeingDestroyed() const { return _dying; }

    // Hierarchy.
    GameObject* Parent() const { return _parent.Get(); }
    // Keeps the world placement unless keepWorld is false. A null parent makes a root.
    void SetParent(GameObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t i) const;
    using ChildList = std::vector<ObjectRef, SlabAllocator<ObjectRef>>;
    const ChildList& Children() const { return _children; }
    bool IsDescendantOf(const GameObject& other) const;

    // Transform: local values are stored, world values derived through the parents.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Moved();
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        Moved();
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Moved();
    }
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Moves by delta, measured along the object's own axes (Space::Self) or the world's.
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    // Turns the forward axis (+z) towards target, keeping up as close to worldUp as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // A watched object tells the host once when its placement, parent, activation or layer
    // changes (Host::TakeWatchedChanges), so that a system mirroring the scene (the physics
    // world, for the objects of its bodies and their ancestors) looks only at what changed
    // instead of at everything it mirrors.
    void Watch() { _watched = true; }
    bool Watched() const { return _watched; }

    // Components, in the order they were added.
    std::size_t ComponentCount() const { return _components.Size(); }
    Component& ComponentAt(std::size_t i) const { return _components.At(i); }
    template <class T>
    T* GetComponent() const;
    template <class T>
    ComponentRef<T> GetComponentRef() const;
    // The first T on this object or its ancestors (nearest first).
    template <class T>
    T* GetComponentInParent() const;
    // Every T on this object and its descendants, in pre-order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Adds a component; on a live object its creation step runs at once (when active).
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

private:
    friend class Host;
    friend class ObjectPool;
    friend class CopyPlan;
    void RefreshActiveInHierarchy(bool parentActive);
    // Tells the host's change notices (the drawing side's) and, for a watched object, the
    // physics world's list; objects not yet in the scene have nobody to tell.
    void Moved() {
        if (_live) NoteChange(SceneChanges::kMoved);
        Changed();
    }
    void NoteChange(std::uint8_t kinds) const;
    void Changed() {
        if (_watched && !_changeQueued) QueueChange();
    }
    void QueueChange();

    Host& _host;
    ObjectRef _self;
    std::uint32_t _rootPlace = 0;  // in the host's list of roots, while it is a live root
    std::uint8_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _destroyRequested = false;
    bool _dying = false;
    bool _watched = false;
    bool _changeQueued = false;  // in the host's list of watched objects that changed
    // Bit i: the created component in slot i overrides OnDestroy (the last bit: one in slot 7
    // or later), so that destruction reads only the components it has to call.
    std::uint8_t _destroySlots = 0;
    std::uint64_t _serial = 0;
    // Shared through the host's string table: a world holds thousands of objects of a few names.
    SharedString _name;
    SharedString _tag;
    ObjectRef _parent;
    ChildList _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};
    ComponentList _components;
};

// Rotation that turns direction from onto direction to.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Rotation whose forward is forward and whose up is as close to up as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Euler angles in degrees, applied z, then x, then y (the usual game-engine convention).
glm::quat EulerDegrees(const glm::vec3& degrees);

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

// Whether c is a T. A final component type has no others below it, so its exact type is
// compared, not walked through: every plant and tree of a generated world looks for the growth
// registry among the systems' components as it starts.
template <class T>
T* ComponentAs(Component& c) {
    if constexpr (std::is_final_v<T> && requires { T::StaticType(); })
        return &c.Type() == &T::StaticType() ? static_cast<T*>(&c) : nullptr;
    else
        return dynamic_cast<T*>(&c);
}

template <class T>
T* GameObject::GetComponent() const {
    for (std::size_t i = 0; i < _components.Size(); ++i)
        if (auto* t = ComponentAs<T>(_components.At(i))) return t;
    return nullptr;
}

template <class T>
ComponentRef<T> GameObject::GetComponentRef() const {
    for (std::size_t i = 0; i < _components.Size(); ++i)
        if (ComponentAs<T>(_components.At(i))) return {Ref(), std::uint32_t(i)};
    return {};
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (std::size_t i = 0; i < _components.Size(); ++i)
        if (auto* t = dynamic_cast<T*>(&_components.At(i))) out.push_back(t);
    for (const ObjectRef& child : _children)
        if (GameObject* o = child.Get()) o->GetComponentsInChildren(out, includeInactive);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* ComponentRef<T>::Get() const {
    GameObject* o = _object.Get();
    if (!o || _slot >= o->ComponentCount()) return nullptr;
    Component& c = o->ComponentAt(_slot);
    // Handles are made from a component of T, and components never move between slots.
    HOMESTEAD_ASSERT(dynamic_cast<T*>(&c) != nullptr, "a component handle's slot holds a component of its type");
    return static_cast<T*>(&c);
}

template <class T>
T* ComponentRef<T>::operator->() const {
    T* t = Get();
    if (!t) throw Error("reference to a destroyed component");
    return t;
}

}  // namespace engine
