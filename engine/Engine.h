#pragma once

namespace engine {
class Host;
// Registers the engine's own component types, asset kinds and systems with a new host.
void InstallEngine(Host& host);
}  // namespace engine
