#include "engine/Engine.h"

#include "engine/core/Host.h"

namespace engine {

void InstallEngine(Host& host) {
    (void)host;  // physics, animation and the interface register here as they arrive
}

}  // namespace engine
