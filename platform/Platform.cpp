#include "platform/Platform.h"

#include "engine/core/Host.h"

namespace platform {

void InstallPlatform(engine::Host& host) { (void)host; }

}  // namespace platform
