#pragma once
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/data/Declaration.h"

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
            .Operation("TravelToHouse", &TravelManager::TravelToHouse)
            .Operation("TravelToWorld", &TravelManager::TravelToWorld);
    }

    engine::ObjectRef player;
    engine::ObjectRef housePoint;  // where the character arrives in the house
    engine::ComponentRef<engine::Animator> fade;  // the fade overlay, with a trigger "Fade"

    void TravelToHouse();
    void TravelToWorld();

    const glm::vec3& WorldTempPoint() const { return _worldTempPoint; }

private:
    void SaveWorldPoint();

    glm::vec3 _worldTempPoint{0.0f};
};

}  // namespace Sim
