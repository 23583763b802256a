#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class ObjectPool;

// A handle to a scene object: an index and a generation. A handle to an object that has
// been destroyed (at the end of the frame that asked for it) tests as gone, never dangles.
class ObjectRef {
public:
    ObjectRef() = default;

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Throws engine::Error when the object is gone: a step that dereferences a dead
    // handle ends with a log line instead of crashing.
    GameObject* operator->() const;
    GameObject& operator*() const { return *operator->(); }

    bool IsNull() const { return _pool == nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a._pool == b._pool && a._index == b._index && a._generation == b._generation;
    }

private:
    friend class ObjectPool;
    ObjectRef(ObjectPool* pool, std::uint32_t index, std::uint32_t generation)
        : _pool(pool), _index(index), _generation(generation) {}

    ObjectPool* _pool = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// A handle to one component of a scene object; gone when its object is gone.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object, std::uint32_t slot) : _object(object), _slot(slot) {}

    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    const ObjectRef& Object() const { return _object; }
    std::uint32_t Slot() const { return _slot; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) {
        return a._object == b._object && a._slot == b._slot;
    }

private:
    ObjectRef _object;
    std::uint32_t _slot = 0;
};

}  // namespace engine

// ObjectRef::Get is defined inline with the pool it reads.
#include "engine/scene/ObjectPool.h"
