#include "platform/sky/SkyModule.h"

#include "engine/core/Host.h"

namespace platform {

void InstallSky(engine::Host& host) { (void)host; }

}  // namespace platform
