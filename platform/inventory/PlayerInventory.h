#pragma once
#include <vector>

#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemCollection.h"

namespace platform {

// The player's inventory: three ordered groups of collections. The items group is the one
// the game searches, fills and saves; an entry may name no collection (null in scene data),
// and keeps its place so that saved collection indices stay valid.
class PlayerInventory : public engine::Component {
    HOMESTEAD_COMPONENT(PlayerInventory)
public:
    static void Declare(engine::Declaration<PlayerInventory>& d) {
        d.Field("itemCollections", &PlayerInventory::itemCollections)
            .Field("equipmentCollections", &PlayerInventory::equipmentCollections)
            .Field("currencyCollections", &PlayerInventory::currencyCollections);
    }

    std::vector<engine::ComponentRef<ItemCollection>> itemCollections;
    std::vector<engine::ComponentRef<ItemCollection>> equipmentCollections;
    std::vector<engine::ComponentRef<ItemCollection>> currencyCollections;

    // The collection of entry index of the items group; null when the entry names none or
    // the index is outside the group.
    ItemCollection* ItemCollectionAt(int index) const {
        if (index < 0 || index >= int(itemCollections.size())) return nullptr;
        return itemCollections[std::size_t(index)].Get();
    }
};

}  // namespace platform
