/*
 * Sells everything sellable in one use, from the inventory the field names or, when it names none,
 * the scene's own.
 */
#include "game/survival/ShippingBox.h"

#include "engine/scene/Host.h"
#include "game/survival/Trade.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

void ShippingBox::Declare(engine::Declaration<ShippingBox>& d) {
    d.Field("inventory", &ShippingBox::inventory).Operation("ShipAll", &ShippingBox::ShipAll);
}

void ShippingBox::ShipAll() {
    Sell(GetHost(), InventoryOr(GetHost(), inventory.Get()));
}

}  // namespace Sim
