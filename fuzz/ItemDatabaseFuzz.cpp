// An item database file from outside: read, linked, and every definition it kept looked up.
#include "fuzz/FuzzHost.h"
#include "platform/inventory/InventorySystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzHost host({"items"});
    host.WriteAsset("items/Fuzz.json", fuzz::Text(data, size));
    auto& inventory = *host->FindSystem<platform::InventorySystem>();
    if (const platform::ItemDatabase* database = inventory.Database("Fuzz"))
        for (const platform::ItemDefinition* definition : database->Definitions())
            if (database->Find(definition->ID()) == nullptr) __builtin_trap();
    return 0;
}
