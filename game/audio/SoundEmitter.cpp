/*
 * Routes each sound of the component through PlaySound, which chooses between playback at the
 * object's position and playback without one. Footstep first casts a ray downwards to pick the
 * floor or the ground sound.
 */
#include "game/audio/SoundEmitter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"
#include "engine/physics/PhysicsWorld.h"

namespace Sim {

namespace {
// How far below its object a footstep looks for what it stands on.
constexpr float kProbeUp = 0.5f, kProbeDown = 1.5f;
}  // namespace

void SoundEmitter::Declare(engine::Declaration<SoundEmitter>& d) {
    d.Field("sound", &SoundEmitter::sound)
        .Field("volume", &SoundEmitter::volume)
        .Field("positional", &SoundEmitter::positional)
        .Field("playOnStart", &SoundEmitter::playOnStart)
        .Field("groundStep", &SoundEmitter::groundStep)
        .Field("floorStep", &SoundEmitter::floorStep)
        .Operation("Play", &SoundEmitter::Play)
        .Operation("PlaySound", &SoundEmitter::PlaySound)
        .Operation("Footstep", &SoundEmitter::Footstep);
}

void SoundEmitter::OnStart() {
    if (playOnStart) Play();
}

void SoundEmitter::PlaySound(std::string name) {
    // An emitter may leave a sound unset, such as one of its step sounds, and stays silent for it.
    if (name.empty()) return;
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetHost());
    if (!audio) return;
    if (positional)
        audio->PlayAt(name, Object().Position(), volume);
    else
        audio->Play(name, volume);
}

void SoundEmitter::Footstep() { PlaySound(OnFloor() ? floorStep : groundStep); }

// Answers false, which selects the ground step, when there is no physics, nothing is hit or the
// object hit has the tag "Ground".
bool SoundEmitter::OnFloor() const {
    auto* physics = GetHost().FindSystem<engine::PhysicsWorld>();
    if (!physics) return false;
    engine::RaycastHit hit;
    // The ray starts 0.5 above the object so that a surface level with its feet is still below the
    // start. Its length of 0.5 + 1.5 = 2 therefore reaches 1.5 below the object.
    const glm::vec3 from = Object().Position() + glm::vec3(0, kProbeUp, 0);
    // Not the object's own layer: that is the character's own collider around the feet.
    const std::uint32_t mask = engine::PhysicsWorld::kAllLayers & ~(1u << Object().Layer());
    if (!physics->Raycast(from, {0, -1, 0}, kProbeUp + kProbeDown, mask, &hit))
        return false;
    // A hit need not resolve to an object; without one the result is false as well.
    const engine::GameObject* below = hit.object.Get();
    return below && !below->CompareTag("Ground");
}

}  // namespace Sim
