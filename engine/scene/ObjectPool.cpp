#include "engine/scene/ObjectPool.h"

#include "engine/core/Error.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"

namespace engine {

ObjectPool::~ObjectPool() = default;

GameObject& ObjectPool::Create() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = std::uint32_t(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = std::make_unique<GameObject>(_host, index);
    _slots[index].object->_serial = _host.NextSerial();
    return *_slots[index].object;
}

void ObjectPool::Free(GameObject& object) {
    Slot& slot = _slots[object._index];
    ++slot.generation;
    _free.push_back(object._index);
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
