#pragma once
#include <string>

#include "engine/data/Json.h"

namespace test {

// The first object of a name in a state dump, anywhere in its trees; null when there is none.
engine::Json DumpObject(const engine::Json& dump, const std::string& name);
// The fields of that object's first component of a type; null when there is none.
engine::Json DumpFields(const engine::Json& dump, const std::string& object, const std::string& type);

}  // namespace test
