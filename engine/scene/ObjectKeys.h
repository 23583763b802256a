#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class GameObject;

// An object's own keys, declared once as a component's fields are: reading an object of a
// scene file, copying a template's prototype and dumping an object all follow the one list in
// ObjectKeys.cpp. The file's structure (id, components, children, template) stays with the
// scene loader.
struct ObjectKey {
    const char* name;
    // Reads the key's value onto the object: the error, empty when it was read. Null: not
    // scene data of the object.
    std::string (*read)(GameObject& object, const Json& value);
    // The key's value in the state dump. Null: not dumped.
    Json (*dump)(const GameObject& object);
};

// In the order of the state dump.
const std::vector<ObjectKey>& ObjectKeys();
// Null for a key that is none of the list's.
const ObjectKey* FindObjectKey(std::string_view name);
// Copying a prototype's keys onto its copy: object_keys::Keys::CopyAll in ObjectKeyList.h.

}  // namespace engine
