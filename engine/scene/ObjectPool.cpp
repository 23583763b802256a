#include "engine/scene/ObjectPool.h"

#include "engine/core/Error.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"

namespace engine {

// Hosts live on the main thread, a few at a time at most (tests make them one after another).
// Numbers of gone pools are given again, the least recently used first, so that a handle
// kept past its host's end finds no pool rather than a new one; 0 is never given.
ObjectPool::ObjectPool(Host& host) : _host(host) {
    static std::uint32_t last = 0;
    auto& pools = _pools;
    for (std::uint32_t step = 1; step < pools.size(); ++step) {
        const std::uint32_t n = (last + step) % std::uint32_t(pools.size());
        if (n != 0 && !pools[n]) {
            _number = last = n;
            pools[n] = this;
            return;
        }
    }
    throw Error("too many hosts at once");
}

ObjectPool::~ObjectPool() {
    _slots.clear();
    _pools[_number] = nullptr;
}

GameObject& ObjectPool::Create() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        if (_slots.size() >= ObjectRef::kMaxSlots) throw Error("too many objects");
        index = std::uint32_t(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = std::make_unique<GameObject>(_host, ObjectRef(_number, index, _slots[index].generation));
    _slots[index].object->_serial = _host.NextSerial();
    return *_slots[index].object;
}

void ObjectPool::Free(GameObject& object) {
    const std::uint32_t index = object._self.SlotIndex();
    Slot& slot = _slots[index];
    ++slot.generation;
    _free.push_back(index);
    slot.object.reset();
}

}  // namespace engine

namespace engine {

GameObject* ObjectRef::operator->() const {
    GameObject* o = Get();
    if (!o) throw Error("reference to a destroyed object");
    return o;
}

}  // namespace engine
