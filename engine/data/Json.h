#pragma once
#include <nlohmann/json.hpp>

namespace engine {
// Ordered, so that files we write keep the order in which fields were declared.
using Json = nlohmann::ordered_json;
}  // namespace engine
