#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class ObjectPool;

// A handle to a scene object, 8 bytes: the number of its pool and its slot there (one word),
// and the slot's generation. A handle to an object that has been destroyed (at the end of
// the frame that asked for it) tests as gone, never dangles. Generations start at 1, so the
// empty handle is the one with generation 0.
class ObjectRef {
public:
    ObjectRef() = default;

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Throws engine::Error when the object is gone: a step that dereferences a dead
    // handle ends with a log line instead of crashing.
    GameObject* operator->() const;
    GameObject& operator*() const { return *operator->(); }

    bool IsNull() const { return _generation == 0; }
    // A number for this handle alone, to key maps by object; it outlives the object.
    std::uint64_t Key() const { return std::uint64_t(_place) << 32 | _generation; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a._place == b._place && a._generation == b._generation;
    }

    // A pool's number takes the top bits of the word, its slot the rest.
    static constexpr int kSlotBits = 24;
    static constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
    static constexpr std::uint32_t kMaxPools = 1u << (32 - kSlotBits);

private:
    friend class ObjectPool;
    ObjectRef(std::uint32_t pool, std::uint32_t index, std::uint32_t generation)
        : _place(pool << kSlotBits | index), _generation(generation) {}
    std::uint32_t PoolNumber() const { return _place >> kSlotBits; }
    std::uint32_t SlotIndex() const { return _place & (kMaxSlots - 1); }

    std::uint32_t _place = 0;
    std::uint32_t _generation = 0;
};
static_assert(sizeof(ObjectRef) == 8);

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
static_assert(sizeof(ComponentRef<GameObject>) == 12);

}  // namespace engine

// ObjectRef::Get is defined inline with the pool it reads.
#include "engine/scene/ObjectPool.h"
