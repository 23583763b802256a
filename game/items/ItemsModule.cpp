#include "game/items/ItemsModule.h"

#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "game/items/AimPoint.h"
#include "game/items/Hand.h"
#include "game/items/Pickup.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "game/items/SimItemReader.h"
#include "platform/inventory/InventorySystem.h"

namespace Sim {

void InstallItems(engine::Host& host) {
    host.GetTypes().Add<Hand>();
    host.GetTypes().Add<AimPoint>();
    host.GetTypes().Add<Pickup>();
    auto* inventory = host.FindSystem<platform::InventorySystem>();
    if (!inventory) return;  // a host without the inventory framework has no item database
    // The global manager binds this too when it is created; binding it here as well means
    // items that collections make at their own creation step, which may come first in a
    // scene, are the game's instances from the start.
    inventory->Factory().Bind<SimItemDefinition, SimItemInstance>();
    inventory->Kinds().Register("SimItemDefinition", [](const engine::Json& file, engine::Host& h) {
        return std::make_unique<SimItemReader>(file, h);
    });
    // Scene data names the game's definitions as "Database/Name" and buildings as
    // "Database/Building".
    host.GetAssets().AddResolver<SimItemDefinition>([inventory](const std::string& path) {
        return dynamic_cast<const SimItemDefinition*>(inventory->Definition(path));
    });
    host.GetAssets().AddResolver<BuildingComponent>([inventory](const std::string& path) -> const BuildingComponent* {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos) return nullptr;
        const platform::ItemDatabase* database = inventory->Database(path.substr(0, slash));
        if (!database) return nullptr;
        for (const auto& reader : database->Readers())
            if (auto* r = dynamic_cast<const SimItemReader*>(reader.get()))
                if (BuildingComponent* b = r->FindBuilding(path.substr(slash + 1))) return b;
        return nullptr;
    });
}

}  // namespace Sim
