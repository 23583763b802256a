/*
 * Hands a new AudioSystem to the host, which then owns it.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"

namespace engine {

void InstallAudio(Host& host) { host.AddSystem(std::make_unique<AudioSystem>(host)); }

}  // namespace engine
