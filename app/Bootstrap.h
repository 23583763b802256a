#pragma once
#include <memory>

#include "engine/core/Host.h"

namespace app {

// A host with every layer installed: the engine's, the platform's and the game's types.
std::unique_ptr<engine::Host> MakeHost(engine::HostConfig config);

}  // namespace app
