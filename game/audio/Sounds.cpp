/*
 * Looks up the host's audio system on each call and forwards the sound without giving a volume, so
 * callers need no check of their own.
 */
#include "game/audio/Sounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"

namespace Sim {

void PlaySound(engine::Host& host, std::string_view sound) {
    if (auto* audio = engine::AudioSystem::Of(host)) audio->Play(sound);
}

void PlaySoundAt(engine::Host& host, std::string_view sound, const glm::vec3& position) {
    if (auto* audio = engine::AudioSystem::Of(host)) audio->PlayAt(sound, position);
}

}  // namespace Sim
