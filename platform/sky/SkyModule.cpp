/*
 * Adds the SkyRenderer component to the types a host knows.
 */
#include "platform/sky/SkyModule.h"

#include "engine/scene/Host.h"
#include "platform/sky/SkyRenderer.h"

namespace platform {

void InstallSky(engine::Host& host) { host.GetTypes().Add<SkyRenderer>(); }

}  // namespace platform
