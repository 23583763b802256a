/*
 * Sets up the inventory on a host: its system, its component types, and the resolvers that turn
 * names in scene data into databases and definitions. Both resolvers ask the system, so databases
 * load when first named.
 */
#include "platform/inventory/InventoryModule.h"

#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/inventory/InventoryWindow.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemSlotWidget.h"
#include "platform/inventory/PlayerInventory.h"

namespace platform {

void InstallInventory(engine::Host& host) {
    // Added first because both resolvers below hold a reference to it, which must stay valid while
    // they can be called.
    auto& inventory = host.AddSystem(std::make_unique<InventorySystem>(host));
    host.GetTypes().Add<ItemCollection>();
    host.GetTypes().Add<PlayerInventory>();
    host.GetTypes().Add<ItemSlotWidget>();
    host.GetTypes().Add<InventoryWindow>();
    // Scene data names a database by its file name ("Items") and a definition as
    // "Database/Name" ("Items/Axe").
    host.GetAssets().AddResolver<ItemDatabase>(
        [&inventory](const std::string& name) { return inventory.Database(name); });
    host.GetAssets().AddResolver<ItemDefinition>(
        [&inventory](const std::string& path) { return inventory.Definition(path); });
}

}  // namespace platform
