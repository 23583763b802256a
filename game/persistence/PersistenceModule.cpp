/*
 * Registers the saving, calendar and travel components with the host's type registry in a single
 * call. A further component type for this group is registered by adding its own line to the
 * function.
 */
#include "game/persistence/PersistenceModule.h"

#include "engine/scene/Host.h"
#include "game/persistence/Calendar.h"
#include "game/persistence/ExampleSaveSystem.h"
#include "game/persistence/Portal.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/persistence/Travel.h"
#include "game/persistence/TravelManager.h"

namespace Sim {

void InstallPersistence(engine::Host& host) {
    host.GetTypes().Add<ExampleSaveSystem>();
    host.GetTypes().Add<Calendar>();
    host.GetTypes().Add<SaveLoadSystem>();
    host.GetTypes().Add<TravelManager>();
    host.GetTypes().Add<Travel>();
    host.GetTypes().Add<Portal>();
}

}  // namespace Sim
