#include "game/simulation/SimulationModule.h"

#include "engine/core/Host.h"

namespace Sim {

void InstallSimulation(engine::Host& host) { (void)host; }

}  // namespace Sim
