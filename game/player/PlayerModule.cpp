/*
 * Registers the camera, player and tool components with the host's types, and the animation
 * behaviour under its name if the host has an animation system; without one that part is skipped.
 */
#include "game/player/PlayerModule.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Host.h"
#include "game/player/AnimationSetBool.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/ToolUse.h"

namespace Sim {

void InstallPlayer(engine::Host& host) {
    host.GetTypes().Add<CameraController>();
    host.GetTypes().Add<PlayerController>();
    host.GetTypes().Add<ToolUse>();
    if (auto* animation = engine::AnimationSystem::Of(host)) animation->Behaviours().Add<AnimationSetBool>("AnimationSetBool");
}

}  // namespace Sim
