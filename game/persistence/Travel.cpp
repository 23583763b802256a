/*
 * Turns the player's entry into a trigger volume into a trip. The manager is looked up once at
 * start, and each entry by an object tagged "Player" then picks the trip by travelPoint.
 */
#include "game/persistence/Travel.h"

#include "engine/scene/Host.h"

namespace Sim {

void Travel::OnStart() {
    if (engine::GameObject* manager = GetHost().Find("TravelManager"))
        _travelManager = manager->GetComponentRef<TravelManager>();
}

void Travel::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    TravelManager& manager = engine::Require(_travelManager, "_travelManager");
    if (manager.IsArriving()) return;  // the character was just put down here by a trip
    switch (travelPoint) {
        case TravelEnum::World: manager.TravelToWorld(); break;
        case TravelEnum::House: manager.TravelToHouse(); break;
    }
}

}  // namespace Sim
