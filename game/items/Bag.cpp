/*
 * Moves items from the world into the player's collections and turns the remainder into a pickup.
 * Receive is the whole path: Give fills the collections and returns what is left, and Drop places
 * that in the world. The class holds no state, so everything comes from the host and inventory
 * passed in.
 */
#include "game/items/Bag.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/scene/Host.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/items/Pickup.h"
#include "game/ui/MessageFeed.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

std::shared_ptr<platform::ItemInstance> Bag::NewInstance(engine::Host& host, const platform::ItemDefinition& item) {
    auto* inventory = host.FindSystem<platform::InventorySystem>();
    if (!inventory) throw engine::Error("no inventory framework");
    // The GUID is drawn from the host's random source, so each instance made advances that
    // sequence.
    return inventory->Factory().Create(item, platform::Guid::NewRandom(host.GetRandom()));
}

// With 10 units and two collections that can take 4 and 3, amount falls to 6 and then to 3, which
// is returned. A zero or negative amount comes back unchanged.
int Bag::Give(engine::Host& host, const platform::PlayerInventory& inventory, const platform::ItemDefinition& item, int amount) {
    for (const auto& ref : inventory.itemCollections) {
        if (amount <= 0) break;
        platform::ItemCollection* collection = ref.Get();
        // Entries of the inventory may name no collection and are passed over.
        if (!collection) continue;
        // As much as this collection takes; adding is all or nothing, so ask for the most that fits.
        int fits = amount;
        while (fits > 0 && !collection->CanAdd(item, fits)) --fits;
        // Each collection gets an instance of its own. The amount falls only when Add succeeds, so
        // units refused here are offered to the next collection.
        if (fits > 0 && collection->Add(NewInstance(host, item), fits)) amount -= fits;
    }
    return amount;
}

void Bag::Drop(engine::Host& host, const platform::ItemDefinition& item, int amount, const glm::vec3& position) {
    if (amount <= 0) return;
    std::string error;
    const engine::TemplateRef model = host.GetTemplates().Get("items/" + item.Name(), error);
    if (!model) {
        host.GetLog().Line("no template \"items/" + item.Name() + "\" to drop " + std::to_string(amount) + " \"" +
                           item.Name() + "\" on the ground: " + error);
        return;
    }
    engine::GameObject* made = host.Instantiate(model, position);
    auto* pickup = made->GetComponent<Pickup>();
    // A template without a Pickup still becomes one, and a Pickup it brings has its item and
    // amount replaced.
    if (!pickup) pickup = &made->AddComponent<Pickup>();
    pickup->item = engine::AssetRef<platform::ItemDefinition>(item.Name(), &item);
    pickup->amount = amount;
}

void Bag::Receive(engine::Host& host, const platform::PlayerInventory& inventory, const platform::ItemDefinition& item,
                  int amount, const glm::vec3& dropAt) {
    if (amount <= 0) return;
    const int left = Give(host, inventory, item, amount);
    // Of 5 units with 2 left over, the message reads "+3"; when nothing fitted, no gain is shown.
    if (left < amount) ShowMessage(host, "+" + std::to_string(amount - left) + " " + item.DisplayName());
    if (left == 0) return;
    ShowMessage(host, "The bag is full: " + std::to_string(left) + " " + item.DisplayName() + " left on the ground");
    Drop(host, item, left, dropAt);
}

}  // namespace Sim
