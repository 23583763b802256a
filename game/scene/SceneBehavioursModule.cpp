#include "game/scene/SceneBehavioursModule.h"

#include "engine/scene/Host.h"
#include "game/scene/HouseController.h"
#include "game/scene/MaterialTranslater.h"
#include "game/scene/ModifySkyAtRuntime.h"
#include "game/scene/NewBehaviourScript.h"
#include "game/scene/OpenDoor.h"

namespace Sim {

void InstallSceneBehaviours(engine::Host& host) {
    host.Types().Add<MaterialTranslater>();
    host.Types().Add<ModifySkyAtRuntime>();
    host.Types().Add<NewBehaviourScript>();
    host.Types().Add<HouseController>();
    host.Types().Add<OpenDoor>();
}

}  // namespace Sim
