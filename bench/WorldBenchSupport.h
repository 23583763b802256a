#pragma once
#include <filesystem>
#include <memory>

#include "app/Bootstrap.h"
#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/Registration.h"
#include "game/world/GenerationController.h"
#include "game/world/MapController.h"

namespace bench {

// A host on the game's real assets with a map of n x n cells from (0, 0, 0), set up as the
// world scene sets it up; settings stay in memory. With generation, the generation controller
// runs at the next frame's start steps. The growth registry stands where the world scene keeps
// it, so every plant and tree starts as it does in the game (registered, its first stage
// model made) instead of failing its start step for want of it.
struct WorldBench {
    std::unique_ptr<engine::Host> host;
    Sim::MapController* map = nullptr;

    // With a data directory the host's settings are the ones stored there.
    explicit WorldBench(int n, bool withGeneration = false, const std::filesystem::path& dataDir = {}) {
        engine::HostConfig config;
        config.assetsDir = HOMESTEAD_ASSETS_DIR;
        config.dataDir = dataDir;
        config.logToFile = false;
        host = app::MakeHost(config);
        host->GetLog().SetEchoToStderr(false);
        auto controller = std::make_unique<Sim::MapController>();
        std::string error;
        controller->itemDefinitionDatabase = engine::AssetRef<platform::ItemDatabase>(
            "Items", static_cast<const platform::ItemDatabase*>(host->GetAssets().Resolve(typeid(platform::ItemDatabase), "Items", error)));
        controller->startPos = {0, 0, 0};
        controller->endPos = {float(n - 1), 0, float(n - 1)};
        host->CreateObject(Sim::kSystemsObject).AddComponent<Sim::GrowthManager>();
        engine::GameObject& object = host->CreateObject("Map");
        map = controller.get();
        object.AddComponent(std::move(controller));
        if (withGeneration) {
            auto generation = std::make_unique<Sim::GenerationController>();
            generation->mapController = engine::RefTo(*map);
            host->CreateObject("Generation").AddComponent(std::move(generation));
        }
    }
};

}  // namespace bench
