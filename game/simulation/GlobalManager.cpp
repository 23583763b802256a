#include "game/simulation/GlobalManager.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "game/simulation/GrowthManager.h"
#include "platform/inventory/InventorySystem.h"

namespace Sim {

void GlobalManager::Declare(engine::Declaration<GlobalManager>& d) {
    d.Field("isDay", &GlobalManager::isDay)
        .Field("skyRenderer", &GlobalManager::skyRenderer)
        .Field("growthManager", &GlobalManager::growthManager)
        .Operation("CheckIsDay", &GlobalManager::CheckIsDay);
}

void GlobalManager::OnCreate() {
    GetHost().SetTargetFrameRate(60);
    // From here on every instance the framework makes of a game definition (crafting, loading
    // a save) is the game's own, which the item actions panel insists on.
    auto* inventory = GetHost().FindSystem<platform::InventorySystem>();
    if (!inventory) throw engine::Error("no inventory framework to bind the item types in");
    inventory->Factory().Bind<SimItemDefinition, SimItemInstance>();
}

void GlobalManager::Tick() {
    CheckIsDay();
    engine::Require(growthManager, "growthManager").Tick();
}

void GlobalManager::CheckIsDay() { isDay = IsDayTime(engine::Require(skyRenderer, "skyRenderer").SkyTime()); }

bool GlobalManager::IsDayTime(float skyTime) {
    // The whole part truncated toward zero, as a conversion to an integer would give, but
    // defined for every float: huge times are whole numbers, NaN stays NaN and fails both tests.
    const float fraction = skyTime - std::trunc(skyTime);
    return fraction >= 0.2f && fraction <= 0.75f;
}

}  // namespace Sim
