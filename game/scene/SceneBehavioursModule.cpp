/*
 * Adds the scene component classes to the host's type registry in one call; MyUtils and
 * ScreenshotResizeAttribute are not among them, since neither derives from engine::Component.
 */
#include "game/scene/SceneBehavioursModule.h"

#include "engine/scene/Host.h"
#include "game/scene/HouseController.h"
#include "game/scene/MaterialTranslater.h"
#include "game/scene/ModifySkyAtRuntime.h"
#include "game/scene/NewBehaviourScript.h"
#include "game/scene/OpenDoor.h"

namespace Sim {

void InstallSceneBehaviours(engine::Host& host) {
    host.GetTypes().Add<MaterialTranslater>();
    host.GetTypes().Add<ModifySkyAtRuntime>();
    host.GetTypes().Add<NewBehaviourScript>();
    host.GetTypes().Add<HouseController>();
    host.GetTypes().Add<OpenDoor>();
}

}  // namespace Sim
