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
    host.Types().Add<ExampleSaveSystem>();
    host.Types().Add<Calendar>();
    host.Types().Add<SaveLoadSystem>();
    host.Types().Add<TravelManager>();
    host.Types().Add<Travel>();
    host.Types().Add<Portal>();
}

}  // namespace Sim
