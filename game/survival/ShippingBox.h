#pragma once
#include "engine/scene/Declaration.h"

namespace platform {
class PlayerInventory;
}

namespace Sim {

// The shipping box by the farmhouse: using it sells every crop, fish and food in the bag.
class ShippingBox : public engine::Component {
    HOMESTEAD_COMPONENT(ShippingBox)
public:
    static void Declare(engine::Declaration<ShippingBox>& d);

    engine::ComponentRef<platform::PlayerInventory> inventory;  // empty: the scene's

    void ShipAll();
};

}  // namespace Sim
