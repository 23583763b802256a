#pragma once

namespace engine {
class Host;
}

namespace platform {
// Registers the platform libraries (inventory, saves, sky) with a new host.
void InstallPlatform(engine::Host& host);
}  // namespace platform
