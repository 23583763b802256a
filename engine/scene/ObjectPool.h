#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/ReservedArray.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Host;

// Owns every scene object (and every template's prototype objects). Slots are reused; each
// reuse bumps the slot's generation so that old handles test as gone.
class ObjectPool {
public:
    explicit ObjectPool(Host& host);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    GameObject& Create();
    void Free(GameObject& object);

    GameObject* Get(std::uint32_t index, std::uint32_t generation) const {
        if (index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[index];
        // Generations only rise: a later one than the slot's is a handle no pool gave out.
        HOMESTEAD_ASSERT(generation <= slot.generation, "a handle's generation is one its slot has had");
        return slot.generation == generation ? slot.object.get() : nullptr;
    }
    ObjectRef RefOf(std::uint32_t index) const {
        HOMESTEAD_ASSERT(index < _slots.size() && _slots[index].object, "a handle is made for a slot's own object");
        return {_number, index, _slots[index].generation};
    }
    // The pool of a handle's number; null once that pool is gone.
    static const ObjectPool* Numbered(std::uint32_t number) { return _pools[number]; }
    std::size_t Count() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<GameObject> object;
    };
    // Zero-initialised before anything runs, so reading it needs no guard.
    static inline std::array<const ObjectPool*, ObjectRef::kMaxPools> _pools{};

    Host& _host;
    std::uint32_t _number = 0;  // in _pools; handles carry it
    // Both have room for every slot a pool may have, as address space: a world's hundreds of
    // thousands of objects never copy the list, and destroying them never allocates.
    ReservedArray<Slot> _slots{ObjectRef::kMaxSlots};
    ReservedArray<std::uint32_t> _free{ObjectRef::kMaxSlots};
};

inline GameObject* ObjectRef::Get() const {
    if (_generation == 0) return nullptr;
    const ObjectPool* pool = ObjectPool::Numbered(PoolNumber());
    return pool ? pool->Get(SlotIndex(), _generation) : nullptr;
}

}  // namespace engine
