/*
 * Keeps no count of its own: each call finds the item collection on the same object and reads or
 * changes the units of coin there. Without a collection or a coin, the balance is 0 and nothing
 * but a zero amount can be earned.
 */
#include "game/survival/Wallet.h"

#include "engine/scene/Host.h"
#include "platform/inventory/ItemCollection.h"

namespace Sim {

void Wallet::Declare(engine::Declaration<Wallet>& d) {
    d.Field("coin", &Wallet::coin).State("_coins", [](const Wallet& w) { return engine::Json(w.Coins()); });
}

Wallet* Wallet::Of(const engine::Host& host) { return host.FindComponent<Wallet>(); }

platform::ItemCollection* Wallet::Purse() const { return Object().GetComponent<platform::ItemCollection>(); }

int Wallet::Coins() const {
    const platform::ItemCollection* purse = Purse();
    const platform::ItemDefinition* c = coin.Get();
    return purse && c ? purse->CountOf(*c) : 0;
}

bool Wallet::CanEarn(int amount) const {
    const platform::ItemCollection* purse = Purse();
    const platform::ItemDefinition* c = coin.Get();
    // Negative amounts are refused, so Earn cannot be used to take coins away.
    return amount >= 0 && purse && c && purse->CanAdd(*c, amount);
}

bool Wallet::Earn(int amount) {
    if (amount == 0) return true;
    if (!CanEarn(amount)) return false;
    return Purse()->AddNew(*coin.Get(), amount);
}

bool Wallet::Pay(int amount) {
    if (amount < 0 || Coins() < amount) return false;
    if (amount == 0) return true;
    // The purse is not null here: Coins gives 0 without one, so a positive amount has already been
    // refused.
    platform::ItemCollection* purse = Purse();
    const int slot = purse->FindFirst([&](const platform::ItemInstance* item) { return item && item->Definition() == coin.Get(); });
    return slot >= 0 && purse->Remove(*purse->ItemAt(slot), amount);
}

}  // namespace Sim
