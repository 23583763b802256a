#pragma once

namespace engine {
class Host;
}

namespace platform {
// Registers this folder's component types, asset kinds and systems with a new host.
void InstallSky(engine::Host& host);
}  // namespace platform
