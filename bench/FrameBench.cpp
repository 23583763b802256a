/*
 * Measures how a host frame's cost grows with the number of objects, using one component that does
 * a single addition per frame and one that overrides no frame step.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Bootstrap.h"
#include "engine/scene/Host.h"
#include "engine/scene/Declaration.h"

namespace {

class Spin : public engine::Component {
    HOMESTEAD_COMPONENT(Spin)
public:
    static void Declare(engine::Declaration<Spin>&) {}
    float angle = 0;
    void OnFrame() override { angle += GetTime().deltaTime; }
};

class Idle : public engine::Component {
    HOMESTEAD_COMPONENT(Idle)
public:
    static void Declare(engine::Declaration<Idle>&) {}
};

// The host's own cost of a frame: per-frame steps of n busy components among 10n idle ones.
void BM_HostFrame(benchmark::State& state) {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        host->CreateObject("busy").AddComponent<Spin>();
        // With n at 1000 this makes 11,000 objects in all, and with 100000 it makes 1.1 million.
        for (int k = 0; k < 10; ++k) host->CreateObject("idle").AddComponent<Idle>();
    }
    // One untimed frame keeps first-frame work out of the figures.
    host->Frame(1 / 60.0f);
    for (auto _ : state) host->Frame(1 / 60.0f);
    // Only busy components count as items, not the idle ones.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HostFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
