#pragma once
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// Moves the character between the outdoor world and the house interior, two places of one
// scene. Going in remembers where the character stood; coming out fades and puts it back
// there exactly. Nothing is saved: the remembered point lives only as long as this component.
class TravelManager : public engine::Component {
    HOMESTEAD_COMPONENT(TravelManager)
public:
    static void Declare(engine::Declaration<TravelManager>& d) {
        d.Field("player", &TravelManager::player)
            .Field("housePoint", &TravelManager::housePoint)
            .Field("fade", &TravelManager::fade)
            .State("_worldTempPoint", &TravelManager::_worldTempPoint)
            .State("_arrivalSteps", &TravelManager::_arrivalSteps)
            .Operation("TravelToHouse", &TravelManager::TravelToHouse)
            .Operation("TravelToWorld", &TravelManager::TravelToWorld);
    }

    engine::ObjectRef player;
    engine::ObjectRef housePoint;  // where the character arrives in the house
    engine::ComponentRef<engine::Animator> fade;  // the fade overlay, with a trigger "Fade"

    void TravelToHouse();
    void TravelToWorld();

    const glm::vec3& WorldTempPoint() const { return _worldTempPoint; }
    // True until the physics has reported what the character touches where a trip put it.
    bool IsArriving() const { return _arrivalSteps > 0; }

    void OnPhysicsStep() override;

private:
    void SaveWorldPoint();
    void Arrive();

    glm::vec3 _worldTempPoint{0.0f};
    // The character comes back exactly where it touched the way in, so the physics reports it
    // entering that volume again in the next step; entries reported then are the arrival, not
    // a new trip (otherwise the house could never be left). Counts physics steps: this one's
    // own step runs before that step's events.
    int _arrivalSteps = 0;
};

}  // namespace Sim
