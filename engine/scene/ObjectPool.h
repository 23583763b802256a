#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Host;

// Owns every scene object (and every template's prototype objects). Slots are reused; each
// reuse bumps the slot's generation so that old handles test as gone.
class ObjectPool {
public:
    explicit ObjectPool(Host& host) : _host(host) {}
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
        return {const_cast<ObjectPool*>(this), index, _slots[index].generation};
    }
    std::size_t Count() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<GameObject> object;
    };
    Host& _host;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

inline GameObject* ObjectRef::Get() const { return _pool ? _pool->Get(_index, _generation) : nullptr; }

}  // namespace engine
