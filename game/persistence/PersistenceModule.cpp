#include "game/persistence/PersistenceModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallPersistence(engine::Host& host) { (void)host; }

}  // namespace Sim
