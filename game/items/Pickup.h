#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemDefinition.h"

namespace Sim {

// Something lying (or hanging) in the world that the player picks up with bare hands: a
// dropped crop, food, or what did not fit in the bag. Picking it up gives amount units of
// item and removes the object. A hanging one (hangSeconds 0 or more) drops to the ground
// after that long, so crops are seen on the tree first and then picked from the grass.
class Pickup : public engine::Component {
    HOMESTEAD_COMPONENT(Pickup)
public:
    static void Declare(engine::Declaration<Pickup>& d);

    engine::AssetRef<platform::ItemDefinition> item;
    int amount = 1;
    float hangSeconds = -1;  // below 0: it stays where it was put
    float restHeight = 0.1f;  // height of its middle above the ground once fallen

    void OnStart() override;
    bool HasFallen() const { return _fallen; }

private:
    engine::Routine Fall();
    // The ground's height under the object, or its own height when there is no ground.
    float GroundBelow();

    bool _fallen = false;
};

}  // namespace Sim
