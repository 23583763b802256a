#include "game/persistence/Travel.h"

#include "engine/core/Host.h"

namespace Sim {

void Travel::OnStart() {
    if (engine::GameObject* manager = GetHost().Find("TravelManager"))
        _travelManager = manager->GetComponentRef<TravelManager>();
}

void Travel::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    switch (travelPoint) {
        case TravelEnum::World: engine::Require(_travelManager, "_travelManager").TravelToWorld(); break;
        case TravelEnum::House: engine::Require(_travelManager, "_travelManager").TravelToHouse(); break;
    }
}

}  // namespace Sim
