/*
 * Turns the compile-time key list into a run-time table searched by name.
 */
#include "engine/scene/ObjectKeys.h"

#include "engine/scene/ObjectKeyList.h"

namespace engine {

const std::vector<ObjectKey>& ObjectKeys() {
    // Built on the first call and const, so pointers from FindObjectKey stay valid.
    static const std::vector<ObjectKey> keys = object_keys::Keys::Entries();
    return keys;
}

const ObjectKey* FindObjectKey(std::string_view name) {
    for (const ObjectKey& key : ObjectKeys())
        if (name == key.name) return &key;
    return nullptr;
}

}  // namespace engine
