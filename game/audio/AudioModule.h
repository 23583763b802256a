/*
 * Declares the audio module's install function, needing engine::Host only by reference.
 */
#pragma once

namespace engine {
class Host;
}

namespace Sim {

void InstallAudio(engine::Host& host);

}  // namespace Sim
