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

    World(int plants, int trees) {
        engine::GameObject& systems = host->CreateObject("Systems");
        auto& grow = systems.AddComponent<Sim::GrowthManager>();
        global = &systems.AddComponent<Sim::GlobalManager>();
        auto& sky = host->CreateObject("Sky").AddComponent<platform::SkyRenderer>();
        sky.progressTime = false;
        sky.SetTime(0.5f);
        global->skyRenderer = engine::RefTo(sky);
        global->growthManager = engine::RefTo(grow);
        grow._global = engine::RefTo(*global);
        for (int i = 0; i < plants; ++i) {
            auto& plant = host->CreateObject("Plant").AddComponent<Sim::PlantGrowth>();
            plant.maxAge = 1e9f;
            plant.chanceToGrowth = 95;  // the game's crops
        }
        engine::TemplateRef seed = host->Templates().Get("trees/stages/Seed", error);
        for (int i = 0; i < trees; ++i) {
            auto& tree = host->CreateObject("Tree").AddComponent<Sim::TreeGrowth>();
            tree.maxAge = 1e9f;
            tree.chanceToGrowth = 95;  // the game's trees
            tree.seed = seed;
        }
        host->Frame(1 / 60.0f);  // start steps: everything registers
    }
    std::string error;
};

// Arguments: plants, trees.
void BM_DaytimeTick(benchmark::State& state) {
    const int plants = int(state.range(0)), trees = int(state.range(1));
    World world(plants, trees);
    if (world.global->growthManager->plantGrowths.size() != std::size_t(plants) ||
        world.global->growthManager->treeGrowths.size() != std::size_t(trees)) {
        state.SkipWithError("not every plant and tree registered");
        return;
    }
    for (auto _ : state) world.global->Tick();
    benchmark::DoNotOptimize(world.global->isDay);
    state.SetItemsProcessed(state.iterations() * (plants + trees));
}
// The goal's world, and a small one whose entities all fit in the caches (the walk's own cost).
BENCHMARK(BM_DaytimeTick)->Args({100000, 10000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

// What a tick cannot do without: one random integer drawn and compared per entity.
void BM_RollPerEntity(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Random random(1);
    for (auto _ : state) {
        int grown = 0;
        for (int i = 0; i < n; ++i) grown += float(random.Range(0, 101)) >= 95.0f;
        benchmark::DoNotOptimize(grown);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RollPerEntity)->Arg(110000)->Arg(1100)->Unit(benchmark::kMicrosecond);

const bool kGoal = bench::AddGoal(
    {"simulation_daytime_tick", "BM_DaytimeTick/100000/10000", "BM_RollPerEntity/110000", 2.0});

}  // namespace
