#pragma once

namespace engine {
class Host;
}

namespace platform {
class ItemDefinition;
class PlayerInventory;
}  // namespace platform

namespace Sim {

class SimItemDefinition;

// The inventory a reference names or, when it names none, the scene's player inventory;
// throws when there is neither.
platform::PlayerInventory& InventoryOr(engine::Host& host, platform::PlayerInventory* named);

// Coins held in the inventory's currency group.
int CoinsOf(const platform::PlayerInventory& inventory);

// Sells, from the inventory's items group, every unit of what has a sell price (crops, fish,
// food), or only of `only` when given, into the scene's wallet. Nothing is sold when the
// wallet has no room for the whole price. Returns the coins earned; says what happened.
int Sell(engine::Host& host, platform::PlayerInventory& inventory, const SimItemDefinition* only = nullptr);

// Buys one unit of the item at its buy price into the first collection of the items group;
// refused (with a message) without the coins or the room. Returns whether it bought.
bool Buy(engine::Host& host, platform::PlayerInventory& inventory, const SimItemDefinition& item);

}  // namespace Sim
