#pragma once

namespace engine {
class Host;
// Registers this folder's component types, asset kinds and systems with a new host.
void InstallUi(Host& host);
}  // namespace engine
