#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "GameWorld.h"
#include "app/Bootstrap.h"
#include "engine/core/Random.h"
#include "engine/scene/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// One physics step of the world as the game has it: a ground, n static boxes standing on a
// grid (placed buildings and trees) and one character walking among them, moved by game code
// between steps. The per-body sync before the step is what grows with n.
void BM_PhysicsStep(benchmark::State& state) {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    auto& ground = host->CreateObject("Ground").AddComponent<engine::BoxCollider>();
    ground.size = {300, 1, 300};
    ground.center = {128, -0.5f, 128};
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = host->CreateObject("Tree");
        o.SetPosition({float(i % 128) * 2, 0.5f, float(i / 128) * 2 + 1});
        o.AddComponent<engine::BoxCollider>().size = {0.5f, 1, 0.5f};
    }
    engine::GameObject& player = host->CreateObject("Player");
    player.SetPosition({1, 0, 0});
    player.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
    player.AddComponent<engine::Rigidbody>().freezeRotation = true;
    auto* world = host->FindSystem<engine::PhysicsWorld>();
    world->FixedStep(*host, 0.02f);
    for (auto _ : state) {
        player.Translate({0, 0, 0.01f});
        world->FixedStep(*host, 0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The frame that runs a generated world's first physics step, where every standing collider
// (buildings, furniture, trees) is new to the physics world: its step 3 (fixed steps and
// physics) alone. The step comes within the first frames after the start (the start's frame
// leaves less than a fixed step in the accumulator); the time is the longest of them.
void BM_WorldFirstPhysicsStep(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dir = bench::NewDataDir();
        auto host = bench::NewHost(side, dir);
        bench::StartWorld(*host);
        double longest = 0;
        for (int i = 0; i < 3; ++i) {
            host->Frame(bench::kFrame);
            longest = std::max(longest, host->GetLastFrameSteps()[2]);
        }
        state.SetIterationTime(longest);
        host.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldFirstPhysicsStep)->Arg(1024)->Arg(2048)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Ray casts in a generated world, after its first physics step: straight down from above
// the trees at random places (a dropped crop looking for the ground) and short ones across
// the farm at head height (the camera's look for what hides the character).
void BM_WorldRaycasts(benchmark::State& state) {
    const int side = int(state.range(0));
    const std::filesystem::path dir = bench::NewDataDir();
    auto host = bench::NewHost(side, dir);
    bench::StartWorld(*host);
    for (int i = 0; i < 3; ++i) host->Frame(bench::kFrame);
    auto* world = host->FindSystem<engine::PhysicsWorld>();
    engine::Random random(7);
    std::size_t hits = 0;
    for (auto _ : state) {
        const glm::vec3 at(random.Range(0.0f, float(side)), 0, random.Range(0.0f, float(side)));
        hits += world->Raycast(at + glm::vec3(0, 50, 0), {0, -1, 0}, 100);
        const float turn = random.Range(0.0f, 6.283f);
        hits += world->Raycast(at + glm::vec3(0, 1.5f, 0), {std::cos(turn), 0, std::sin(turn)}, 8);
    }
    state.counters["hitsPerIteration"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(2 * state.iterations());
    host.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldRaycasts)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
