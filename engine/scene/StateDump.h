#pragma once
#include "engine/data/Json.h"

namespace engine {

class Host;

// The JSON state dump of the running scene: objects in scene order (pre-order from the
// roots), each with its world placement and every declared field of its components,
// run-time state included. The same seed and input give the same bytes.
Json DumpState(Host& host);

}  // namespace engine
