/*
 * Turns Play and Stop into music requests to the host's audio system, both using fadeSeconds, and
 * does nothing when the host has none. Stop makes the same call as Play, but with no track named.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"

namespace Sim {

void MusicPlayer::Declare(engine::Declaration<MusicPlayer>& d) {
    d.Field("music", &MusicPlayer::music)
        .Field("fadeSeconds", &MusicPlayer::fadeSeconds)
        .Operation("Play", &MusicPlayer::Play)
        .Operation("Stop", &MusicPlayer::Stop);
}

void MusicPlayer::Play() {
    if (auto* audio = engine::AudioSystem::Of(GetHost())) audio->PlayMusic(music, fadeSeconds);
}

void MusicPlayer::Stop() {
    if (auto* audio = engine::AudioSystem::Of(GetHost())) audio->PlayMusic({}, fadeSeconds);
}

}  // namespace Sim
