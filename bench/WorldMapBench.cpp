#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <unordered_map>

#include "Goals.h"
#include "WorldBenchSupport.h"
#include "engine/settings/Settings.h"
#include "game/world/CellKey.h"

namespace {

constexpr int kSide = 1024;
constexpr int kProbes = 4096;

// Pseudo-random probe points spread over the grid (the same in every run).
glm::vec3 Probe(int i, float offset = 0) {
    const unsigned h = unsigned(i) * 2654435761u;
    return {float(h % 1000) + 10 + offset, 0, float((h >> 10) % 1000) + 10};
}

// A 4 x 4 footprint test on a free 1024 x 1024 grid: 16 cell lookups and nothing copied.
void BM_FindFreePlaceInside(benchmark::State& state) {
    bench::WorldBench world(kSide);
    int i = 0;
    for (auto _ : state) {
        bool free = false;
        benchmark::DoNotOptimize(world.map->FindFreePlace(Probe(i++ % kProbes), {4, 4}, free));
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(BM_FindFreePlaceInside);

// The same candidates moved 1500 units past the edge (farther than any key can be taken),
// and 300 past it (the nearest edge cell), with keys that forced placements added outside.
void BM_FindFreePlaceOutside(benchmark::State& state) {
    bench::WorldBench world(kSide);
    for (int k = 0; k < 16; ++k) world.map->PlaceObject({float(kSide + 5 + k), 0, float(40 * k)}, 0, true);
    int i = 0;
    for (auto _ : state) {
        bool free = false;
        benchmark::DoNotOptimize(world.map->FindFreePlace(Probe(i % kProbes, i % 2 ? 1500.0f : 300.0f), {4, 4}, free));
        ++i;
    }
}
BENCHMARK(BM_FindFreePlaceOutside);

// The baseline of a footprint test: 16 lookups in a hash map of every cell.
void BM_FootprintLookupsBaseline(benchmark::State& state) {
    std::unordered_map<std::uint64_t, const void*> cells;
    cells.reserve(std::size_t(kSide) * kSide);
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z) cells.emplace(std::uint64_t(x) << 32 | std::uint32_t(z), nullptr);
    int i = 0;
    for (auto _ : state) {
        const glm::vec3 p = Probe(i++ % kProbes);
        int found = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) found += cells.count(std::uint64_t(int(p.x) - 2 + a) << 32 | std::uint32_t(int(p.z) - 2 + b));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FootprintLookupsBaseline);

static bool g1 = bench::AddGoal({"find-free-place-inside", "BM_FindFreePlaceInside", "BM_FootprintLookupsBaseline", 2.0});
static bool g2 = bench::AddGoal({"find-free-place-outside", "BM_FindFreePlaceOutside", "BM_FootprintLookupsBaseline", 2.0});

// Restoring a 1024 x 1024 grid with nothing saved: one key read per cell.
void BM_LoadMapNothingSaved(benchmark::State& state) {
    bench::WorldBench world(kSide);
    for (auto _ : state) world.map->LoadMap();
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_LoadMapNothingSaved)->Unit(benchmark::kMillisecond);

// Its baseline: the same number of lookups of keys built the same way, in a plain hash map.
void BM_KeyLookupsBaseline(benchmark::State& state) {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> store{{"isGenerate", 0}, {"gdpr_accept", 1}};
    const std::string prefix = Sim::CellKey::Prefix(0, 0);
    std::string key;
    for (auto _ : state) {
        long long sum = 0;
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) {
                key.assign(prefix);
                Sim::CellKey::AppendCoordinate(key, float(x));
                key += '_';
                Sim::CellKey::AppendCoordinate(key, float(z));
                auto it = store.find(std::string_view(key));
                sum += it == store.end() ? -1 : it->second;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_KeyLookupsBaseline)->Unit(benchmark::kMillisecond);

static bool g3 = bench::AddGoal({"load-map-nothing-saved", "BM_LoadMapNothingSaved", "BM_KeyLookupsBaseline", 2.0});

// Heap bytes per empty cell of a laid-out 1024 x 1024 grid, reported as the iteration's
// "time" (1 byte = 1 s) so that the goal line shows the bytes.
void BM_EmptyCellBytes(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        Sim::CellGrid grid;
        grid.Layout(0, 0, 0, kSide, kSide);
        const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        benchmark::DoNotOptimize(grid.KeyCount());
        state.SetIterationTime(double(after - before) / double(grid.KeyCount()));
    }
}
BENCHMARK(BM_EmptyCellBytes)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

static bool g4 = bench::AddGoal({"empty-cell-bytes", "BM_EmptyCellBytes", "", 32.0});

}  // namespace
