#include "game/persistence/TravelManager.h"

#include "engine/scene/GameObject.h"

namespace Sim {

void TravelManager::TravelToHouse() {
    SaveWorldPoint();
    engine::Require(player, "player").SetPosition(engine::Require(housePoint, "housePoint").Position());
    Arrive();
}

void TravelManager::TravelToWorld() {
    static constexpr int kFade = engine::Animator::StringToHash("Fade");
    engine::Require(fade, "fade").SetTrigger(kFade);
    // The move does not wait for the fade: the overlay plays over the next frames.
    engine::Require(player, "player").SetPosition(_worldTempPoint);
    Arrive();
}

void TravelManager::Arrive() { _arrivalSteps = 2; }

void TravelManager::OnPhysicsStep() {
    if (_arrivalSteps > 0) --_arrivalSteps;
}

void TravelManager::SaveWorldPoint() { _worldTempPoint = engine::Require(player, "player").Position(); }

}  // namespace Sim
