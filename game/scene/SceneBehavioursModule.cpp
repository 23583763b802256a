#include "game/scene/SceneBehavioursModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallSceneBehaviours(engine::Host& host) { (void)host; }

}  // namespace Sim
