#pragma once

namespace engine {
class Host;
}

namespace Sim {

// Registers the survival components (needs, sleep, trade, their HUD) and the run's calendar.
void InstallSurvival(engine::Host& host);

}  // namespace Sim
