#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>

#include "BesideFloor.h"
#include "GameWorld.h"
#include "Goals.h"
#include "WorldBenchSupport.h"
#include "engine/settings/Settings.h"
#include "game/items/BuildingComponent.h"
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

// A saved 1024 x 1024 world restored: its stored settings read and parsed (the same work as
// the host's load at start) and LoadMap, which walks the stored cells and makes each saved
// object from its template. Each run starts from a fresh host on a copy of the saved folder.
double RestoreSaved(const std::filesystem::path& saved, std::size_t& objects) {
    const std::filesystem::path dir = bench::NewDataDir();
    std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    bench::WorldBench world(kSide, false, dir);
    const auto t0 = std::chrono::steady_clock::now();
    { engine::Settings reread(dir / "settings.txt", world.host->GetLog()); benchmark::DoNotOptimize(reread.Count()); }
    world.map->LoadMap();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    objects = world.host->GetObjects().Count();
    world.host.reset();
    std::filesystem::remove_all(dir);
    return seconds;
}

// Its floor, the same work done plainly: the same file read whole, each line's key and value
// inserted into a hash map, and for each saved cell one copy of its object's template.
double RestoreFloor(const std::filesystem::path& saved) {
    const std::string prefix = Sim::CellKey::Prefix(0, 0);
    bench::WorldBench world(kSide);
    const auto& buildings = world.map->BuildingComponents();
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(saved / "settings.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::unordered_map<std::string, int> keys;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::size_t tab = text.find('\t', at);
        if (tab < end) keys.emplace(text.substr(at, tab - at), std::atoi(text.c_str() + tab + 1));
        at = end + 1;
    }
    for (const auto& [key, value] : keys) {
        if (!key.starts_with(prefix) || value < 0 || std::size_t(value) >= buildings.size()) continue;
        char* rest = nullptr;
        const float x = std::strtof(key.c_str() + prefix.size(), &rest);
        const float z = std::strtof(rest + 1, nullptr);
        world.host->Instantiate(buildings[std::size_t(value)]->model, {x, 0, z});
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    world.host.reset();
    return seconds;
}

// The two by turns (the goal's ratio).
void BM_RestoreMap(benchmark::State& state) {
    const std::filesystem::path saved = bench::SavedWorld(kSide);
    std::size_t objects = 0;
    bench::TimeBesideFloor(state, [&] { return RestoreSaved(saved, objects); }, [&] { return RestoreFloor(saved); });
    state.counters["objects"] = double(objects);
    std::filesystem::remove_all(saved);
}
BENCHMARK(BM_RestoreMap)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

static bool g3 = bench::AddGoal({"restore-map-1024", "BM_RestoreMap", "", 1.5, "ratio", "median", "x"});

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

static bool g4 = bench::AddGoal({"empty-cell-bytes", "BM_EmptyCellBytes", "", 32.0, "", "median", " bytes"});

}  // namespace
