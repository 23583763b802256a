#include <benchmark/benchmark.h>

#include <unordered_map>

#include "Goals.h"
#include "WorldBenchSupport.h"
#include "engine/core/Noise.h"

namespace {

// A new side x side world: the grid laid out, both passes, every placement creating its
// object from the game's real template, and the first frame's start steps of those objects.
void BM_GenerateWorld(benchmark::State& state) {
    const int kSide = int(state.range(0));
    std::size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            state.ResumeTiming();
            bench::WorldBench world(kSide, true);
            world.host->Frame(1 / 60.0f);
            state.PauseTiming();
            placed = world.host->GetObjects().Count();
        }
        state.ResumeTiming();
    }
    state.counters["objects"] = double(placed);
}
BENCHMARK(BM_GenerateWorld)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// Its baseline: the same noise samples, and one hash-map insert per cell.
void BM_GenerationBaseline(benchmark::State& state) {
    const int kSide = int(state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::uint64_t, const void*> cells;
        cells.reserve(std::size_t(kSide) * kSide);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) cells.emplace(std::uint64_t(x) << 32 | std::uint32_t(z), nullptr);
        float sum = 0;
        const float w = kSide - 1;
        for (float x = 0; x < w; x += 30)
            for (float z = 0; z < w; z += 30) sum += engine::PerlinNoise(x / w * 1000, z / w * 1000);
        for (float x = 0; x < w; x += 3)
            for (float z = 0; z < w; z += 3) sum += engine::PerlinNoise(x / w * 100, z / w * 100);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(cells.size());
    }
}
BENCHMARK(BM_GenerationBaseline)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

static bool g1 = bench::AddGoal({"generate-world-1024", "BM_GenerateWorld/1024", "BM_GenerationBaseline/1024", 1.3});
static bool g2 = bench::AddGoal({"generate-world-2048", "BM_GenerateWorld/2048", "BM_GenerationBaseline/2048", 1.3});

}  // namespace
