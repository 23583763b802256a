#include <benchmark/benchmark.h>

#include <memory>

#include "Goals.h"
#include "app/Bootstrap.h"
#include "engine/core/Host.h"
#include "engine/data/Template.h"
#include "game/simulation/GlobalManager.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"
#include "platform/sky/SkyRenderer.h"

namespace {

constexpr int kPlants = 100000;
constexpr int kTrees = 10000;

std::unique_ptr<engine::Host> MakeBenchHost() {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    return host;
}

// A world of registered plants and trees at midday. Ages stay far below a quarter of maxAge for
// the whole run, so every tick is the steady case: one growth roll per entity and no stage change.
struct World {
    std::unique_ptr<engine::Host> host = MakeBenchHost();
    Sim::GlobalManager* global = nullptr;

    World() {
        engine::GameObject& systems = host->CreateObject("Systems");
        auto& grow = systems.AddComponent<Sim::GrowthManager>();
        global = &systems.AddComponent<Sim::GlobalManager>();
        auto& sky = host->CreateObject("Sky").AddComponent<platform::SkyRenderer>();
        sky.progressTime = false;
        sky.SetTime(0.5f);
        global->skyRenderer = sky.RefTo(sky);
        global->growthManager = grow.RefTo(grow);
        grow._global = global->RefTo(*global);
        for (int i = 0; i < kPlants; ++i) {
            auto& plant = host->CreateObject("Plant").AddComponent<Sim::PlantGrowth>();
            plant.maxAge = 1e9f;
            plant.chanceToGrowth = 95;  // the game's crops
        }
        engine::TemplateRef seed = host->Templates().Get("trees/stages/Seed", error);
        for (int i = 0; i < kTrees; ++i) {
            auto& tree = host->CreateObject("Tree").AddComponent<Sim::TreeGrowth>();
            tree.maxAge = 1e9f;
            tree.chanceToGrowth = 95;  // the game's trees
            tree.seed = seed;
        }
        host->Frame(1 / 60.0f);  // start steps: everything registers
    }
    std::string error;
};

void BM_DaytimeTick(benchmark::State& state) {
    World world;
    if (world.global->growthManager->plantGrowths.size() != std::size_t(kPlants) ||
        world.global->growthManager->treeGrowths.size() != std::size_t(kTrees)) {
        state.SkipWithError("not every plant and tree registered");
        return;
    }
    for (auto _ : state) world.global->Tick();
    benchmark::DoNotOptimize(world.global->isDay);
    state.SetItemsProcessed(state.iterations() * (kPlants + kTrees));
}
BENCHMARK(BM_DaytimeTick)->Unit(benchmark::kMicrosecond);

// What a tick cannot do without: one random integer drawn and compared per entity.
void BM_RollPerEntity(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) {
        int grown = 0;
        for (int i = 0; i < kPlants + kTrees; ++i) grown += float(random.Range(0, 101)) >= 95.0f;
        benchmark::DoNotOptimize(grown);
    }
    state.SetItemsProcessed(state.iterations() * (kPlants + kTrees));
}
BENCHMARK(BM_RollPerEntity)->Unit(benchmark::kMicrosecond);

const bool kGoal = bench::AddGoal({"simulation_daytime_tick", "BM_DaytimeTick", "BM_RollPerEntity", 2.0});

}  // namespace
