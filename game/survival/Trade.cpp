/*
 * Moves items and coins between an inventory and the scene's wallet. Both directions check first
 * and change things afterwards: Sell gathers slots and a total before it empties anything, and Buy
 * tests price, coins and room before it pays. A finished trade is logged, shown as a message and
 * given a sound.
 */
#include "game/survival/Trade.h"

#include <string>
#include <vector>

#include "engine/scene/Host.h"
#include "game/audio/Sounds.h"
#include "game/items/SimItemDefinition.h"
#include "game/survival/Wallet.h"
#include "game/ui/MessageFeed.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

platform::PlayerInventory& InventoryOr(engine::Host& host, platform::PlayerInventory* named) {
    if (!named) named = host.FindComponent<platform::PlayerInventory>();
    if (!named) throw engine::MissingReference("inventory");
    return *named;
}

// Adds up every slot whatever item it holds, unlike Wallet::Coins, which counts units of one
// definition.
int CoinsOf(const platform::PlayerInventory& inventory) {
    int coins = 0;
    for (const auto& ref : inventory.currencyCollections)
        if (const platform::ItemCollection* c = ref.Get())
            for (int s = 0; s < c->SlotCount(); ++s) coins += c->AmountAt(s);
    return coins;
}

namespace {
struct Lot {
    platform::ItemCollection* collection;
    int slot;
};

// Null for an empty slot, a definition of another type, an item without a sell price, or one other
// than `only`, which is compared by address.
const SimItemDefinition* Sellable(const platform::ItemInstance* item, const SimItemDefinition* only) {
    const auto* d = item ? dynamic_cast<const SimItemDefinition*>(item->Definition()) : nullptr;
    if (!d || d->sellPrice <= 0 || (only && d != only)) return nullptr;
    return d;
}
}  // namespace

int Sell(engine::Host& host, platform::PlayerInventory& inventory, const SimItemDefinition* only) {
    Wallet* wallet = Wallet::Of(host);
    if (!wallet) {
        host.GetLog().Line("Sell: the scene has no wallet; nothing is sold");
        return 0;
    }
    std::vector<Lot> lots;
    long long earned = 0;
    int units = 0;
    const SimItemDefinition* kind = nullptr;  // the one kind sold, null for several
    for (const auto& ref : inventory.itemCollections) {
        platform::ItemCollection* c = ref.Get();
        for (int s = 0; c && s < c->SlotCount(); ++s) {
            const SimItemDefinition* d = Sellable(c->ItemAt(s), only);
            if (!d) continue;
            lots.push_back({c, s});
            // Widening the price before the multiplication keeps a large stack from overflowing
            // int.
            earned += (long long)d->sellPrice * c->AmountAt(s);
            units += c->AmountAt(s);
            // The first lot sets kind, and later lots keep it only while they match. For A, B, A
            // the second lot makes it null, and the third compares null with A, so it stays null
            // and the message says "items".
            kind = lots.size() == 1 || kind == d ? d : nullptr;
        }
    }
    if (lots.empty()) {
        ShowMessage(host, "Nothing to sell: crops, fish and food sell");
        return 0;
    }
    // The limit is tested first, so the total fits an int by the time it is cast for CanEarn.
    if (earned > 1'000'000'000 || !wallet->CanEarn(int(earned))) {
        ShowMessage(host, "Your purse is full");
        return 0;
    }
    // Slots are emptied only now, after the last refusal, so a full purse leaves the bag
    // untouched.
    for (const Lot& lot : lots) (void)lot.collection->Set(lot.slot, nullptr, 0);
    wallet->Earn(int(earned));
    const std::string what = kind ? std::to_string(units) + " " + kind->DisplayName() : std::to_string(units) + " items";
    host.GetLog().Line("Sold " + what + " for " + std::to_string(earned) + " coins");
    ShowMessage(host, "Sold " + what + ": +" + std::to_string(earned) + " coins");
    PlaySound(host, "coins");
    return int(earned);
}

bool Buy(engine::Host& host, platform::PlayerInventory& inventory, const SimItemDefinition& item) {
    Wallet* wallet = Wallet::Of(host);
    platform::ItemCollection* bag = inventory.ItemCollectionAt(0);
    // These cases refuse without a message, unlike the two below. A price of 0 means the item is
    // not for sale, not that it is free.
    if (!wallet || !bag || item.buyPrice <= 0) return false;
    if (wallet->Coins() < item.buyPrice) {
        ShowMessage(host, "Not enough coins: " + item.DisplayName() + " costs " + std::to_string(item.buyPrice));
        return false;
    }
    // Room is checked before paying, so a full bag costs no coins.
    if (!bag->CanAdd(item, 1)) {
        ShowMessage(host, "The bag is full");
        return false;
    }
    wallet->Pay(item.buyPrice);
    bag->AddNew(item, 1);
    host.GetLog().Line("Bought " + item.DisplayName() + " for " + std::to_string(item.buyPrice) + " coins");
    ShowMessage(host, "Bought " + item.DisplayName());
    PlaySound(host, "coins");
    return true;
}

}  // namespace Sim
