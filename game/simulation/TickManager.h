#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"

namespace Sim {

class GlobalManager;

// The simulation's only clock: a tick when the scene starts, then one every _tickRate seconds
// of game time for as long as the scene lives.
class TickManager : public engine::Component {
    HOMESTEAD_COMPONENT(TickManager)
public:
    static void Declare(engine::Declaration<TickManager>& d);

    engine::ComponentRef<GlobalManager> globalManager;

    void OnStart() override;

private:
    engine::Routine TickUpdate();

    float _tickRate = 0.05f;  // fixed: not scene data
};

}  // namespace Sim
