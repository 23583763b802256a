#pragma once
#include "engine/scene/Declaration.h"
#include "engine/input/Input.h"
#include "game/world/MapController.h"

namespace Sim {

// A debugging aid for the world scene: F4 shows the map's cells (MapController::DrawCells)
// for a second.
class CellsDebugKey : public engine::Component {
    HOMESTEAD_COMPONENT(CellsDebugKey)
public:
    static constexpr engine::Key Key = engine::Key::F4;

    static void Declare(engine::Declaration<CellsDebugKey>& d);

    engine::ComponentRef<MapController> mapController;

    void OnFrame() override;
};

}  // namespace Sim
