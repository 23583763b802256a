#include "game/simulation/TickManager.h"

#include "game/simulation/GlobalManager.h"

namespace Sim {

void TickManager::Declare(engine::Declaration<TickManager>& d) {
    d.Field("globalManager", &TickManager::globalManager).State("_tickRate", &TickManager::_tickRate);
}

void TickManager::OnStart() { StartRoutine(TickUpdate()); }

// One coroutine frame for the life of the scene; nothing in it grows from tick to tick.
engine::Routine TickManager::TickUpdate() {
    for (;;) {
        engine::Require(globalManager, "globalManager").Tick();
        co_await engine::WaitSeconds{_tickRate};
    }
}

}  // namespace Sim
