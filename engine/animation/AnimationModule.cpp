/*
 * Adds animation to a host: its system, the resolver for state machines and the Animator type.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Host.h"
#include "engine/data/Assets.h"

namespace engine {

void InstallAnimation(engine::Host& host) {
    auto& system = host.AddSystem(std::make_unique<AnimationSystem>(host.GetConfig().assetsDir / "animations", host.GetLog()));
    // The resolver keeps a reference, so the system must outlive it.
    host.GetAssets().AddResolver<AnimatorController>(
        [&system](const std::string& name) { return system.Controller(name); });
    host.GetTypes().Add<Animator>();
}

}  // namespace engine
