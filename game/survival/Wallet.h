#pragma once
#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemDefinition.h"

namespace platform {
class ItemCollection;
}

namespace Sim {

// The farmer's coins: the item collection on the same object (an entry of the player
// inventory's currency group, saved with it) holding units of `coin`.
class Wallet : public engine::Component {
    HOMESTEAD_COMPONENT(Wallet)
public:
    static void Declare(engine::Declaration<Wallet>& d);

    engine::AssetRef<platform::ItemDefinition> coin;

    // The scene's wallet, or null when the scene has none.
    static Wallet* Of(const engine::Host& host);

    int Coins() const;
    // Whether amount more coins fit.
    bool CanEarn(int amount) const;
    // All or nothing; false without room.
    bool Earn(int amount);
    // All or nothing; false when there are fewer coins.
    bool Pay(int amount);

private:
    platform::ItemCollection* Purse() const;
};

}  // namespace Sim
