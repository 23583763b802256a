#pragma once
#include "engine/scene/Declaration.h"
#include "game/persistence/TravelEnum.h"
#include "game/persistence/TravelManager.h"

namespace Sim {

// A trigger volume on a way into or out of the house: the character entering it is moved by
// the scene's travel manager (found on the object named "TravelManager").
class Travel : public engine::Component {
    HOMESTEAD_COMPONENT(Travel)
public:
    static void Declare(engine::Declaration<Travel>& d) {
        d.Field("travelPoint", &Travel::travelPoint).State("_travelManager", &Travel::_travelManager);
    }

    TravelEnum travelPoint = TravelEnum::World;

    void OnStart() override;
    void OnTriggerEnter(engine::GameObject& other) override;

private:
    // Empty when the scene has no travel manager; every trip then fails with a log line.
    engine::ComponentRef<TravelManager> _travelManager;
};

}  // namespace Sim
