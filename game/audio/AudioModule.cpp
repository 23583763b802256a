/*
 * Adds the three audio component types to the host's type registry, so that scenes can create
 * them.
 */
#include "game/audio/AudioModule.h"

#include "engine/scene/Host.h"
#include "game/audio/AmbienceController.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundEmitter.h"

namespace Sim {

void InstallAudio(engine::Host& host) {
    host.GetTypes().Add<SoundEmitter>();
    host.GetTypes().Add<AmbienceController>();
    host.GetTypes().Add<MusicPlayer>();
}

}  // namespace Sim
