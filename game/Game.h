#pragma once

namespace engine {
class Host;
}

namespace Sim {
// Registers the game's component types with a new host.
void InstallGame(engine::Host& host);
}  // namespace Sim
