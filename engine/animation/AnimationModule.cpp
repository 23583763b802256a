#include "engine/animation/AnimationModule.h"

#include "engine/core/Host.h"

namespace engine {

void InstallAnimation(engine::Host& host) { (void)host; }

}  // namespace engine
