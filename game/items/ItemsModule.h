#pragma once

namespace engine {
class Host;
}

namespace Sim {
// Registers this folder's component types, asset kinds and systems with a new host.
void InstallItems(engine::Host& host);
}  // namespace Sim
