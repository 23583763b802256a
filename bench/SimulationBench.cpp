#include <benchmark/benchmark.h>

#include <memory>

#include "Goals.h"
#include "app/Bootstrap.h"
#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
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

// A world of registered plants and trees at midday, made from the game's wheat and apple tree
// templates with ages spread over their whole lives: a tick makes some of them enter a new
// stage (a plant's size animation, a tree's stage model swapped) and adult trees ripen and
// drop their crops, as in a world that has been played for a while.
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
        engine::TemplateRef wheat = host->GetTemplates().Get("plants/Wheat", error);
        engine::TemplateRef apple = host->GetTemplates().Get("trees/AppleTree", error);
        engine::Random ages(7);
        for (int i = 0; i < plants; ++i) {
            auto* plant = host->Instantiate(wheat, {float(i % 1024), 0, float(i / 1024)})->GetComponent<Sim::PlantGrowth>();
            plant->EditGrowth()->currentAge = float(ages.Range(0, int(plant->Growth().maxAge)));
        }
        for (int i = 0; i < trees; ++i) {
            auto* tree = host->Instantiate(apple, {float(i % 1024), 0, float(i / 1024) + 200})->GetComponent<Sim::TreeGrowth>();
            auto growth = tree->EditGrowth();
            growth->currentAge = float(ages.Range(0, int(growth->maxAge) + 1));
            growth->currecnRipe = float(ages.Range(0, int(growth->maxRipe)));
        }
        host->Frame(1 / 60.0f);  // start steps: everything registers
        // A plant shows the stage of its age at its first successful growth: ticks until
        // nearly all have, so that the measured ticks see the steady rate of stage changes.
        for (int i = 0; i < 100; ++i) {
            global->Tick();
            host->Frame(1 / 60.0f);
        }
        for (int i = 0; i < 60; ++i) host->Frame(1 / 60.0f);  // their animations end
    }
    std::string error;
};

// Arguments: plants, trees. Only the tick is timed; a frame between ticks (untimed) lets the
// swapped stage models go and the size animations move on, as the game's frames do.
void BM_DaytimeTick(benchmark::State& state) {
    const int plants = int(state.range(0)), trees = int(state.range(1));
    World world(plants, trees);
    if (world.global->growthManager->plantGrowths.size() != std::size_t(plants) ||
        world.global->growthManager->treeGrowths.size() != std::size_t(trees)) {
        state.SkipWithError("not every plant and tree registered");
        return;
    }
    for (auto _ : state) {
        world.global->Tick();
        state.PauseTiming();
        world.host->Frame(1 / 60.0f);
        state.ResumeTiming();
    }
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
// The same with a margin, so that a run on a busy machine still shows room.
const bool kMargin = bench::AddGoal(
    {"simulation_daytime_tick_margin", "BM_DaytimeTick/100000/10000", "BM_RollPerEntity/110000", 1.6});

}  // namespace
