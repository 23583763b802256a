/*
 * Installs the engine's five modules into a host by calling their install functions one after
 * another, physics first and audio last.
 */
#include "engine/Engine.h"

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/scene/Host.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

void InstallEngine(Host& host) {
    InstallPhysics(host);
    InstallAnimation(host);
    InstallRender(host);
    InstallUi(host);
    InstallAudio(host);
}

}  // namespace engine
