#include "game/persistence/PersistenceModule.h"

#include "engine/core/Host.h"
#include "game/persistence/ExampleSaveSystem.h"

namespace Sim {

void InstallPersistence(engine::Host& host) { host.Types().Add<ExampleSaveSystem>(); }

}  // namespace Sim
