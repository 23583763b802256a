#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "BesideFloor.h"
#include "GameWorld.h"
#include "Goals.h"
#include "game/simulation/TreeGrowth.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStepNames[] = {"1input", "2starts", "3fixed", "4frame", "5routines",
                                      "6after",  "7draw",   "8end",   "9destroy"};

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// This thread's CPU seconds: a frame's own cost, without the time the shared machine gave
// the core to someone else.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// 600 s of game time of the world, headless, every frame timed: the trees' stage waves come
// at about 240 to 360 s and 540 to 600 s. The "time" is the worst frame in this thread's CPU
// time (on a shared machine the wall clock's worst frame is the longest preemption); the
// mean frame, the wall clock's worst and where the worst one came are counters, and the step
// that dominated it is the goal's note.
void BM_WorldWorstFrame600s(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path dir = bench::NewDataDir();
    auto host = bench::NewHost(side, dir);
    bench::StartWorld(*host);
    constexpr int kFrames = 600 * 60;
    for (auto _ : state) {
        double worst = 0, sum = 0, worstAt = 0, worstWall = 0;
        std::array<double, engine::Host::kFrameSteps> worstSteps{};
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = Clock::now();
            const double c0 = ThreadSeconds();
            host->Frame(bench::kFrame);
            const double took = ThreadSeconds() - c0;
            worstWall = std::max(worstWall, Seconds(t0, Clock::now()));
            sum += took;
            if (took > worst) {
                worst = took;
                worstAt = double(i) * bench::kFrame;
                worstSteps = host->GetLastFrameSteps();
            }
        }
        state.SetIterationTime(worst);
        state.counters["meanUs"] = sum / kFrames * 1e6;
        state.counters["worstAtS"] = worstAt;
        state.counters["worstWallMs"] = worstWall * 1e3;
        const auto top = std::max_element(worstSteps.begin(), worstSteps.end()) - worstSteps.begin();
        char note[96];
        std::snprintf(note, sizeof note, "worst at %.1f s, step %s %.2f ms of %.2f ms", worstAt, kStepNames[top],
                      worstSteps[std::size_t(top)] * 1e3, worst * 1e3);
        bench::SetNote("BM_WorldWorstFrame600s/" + std::to_string(side), note);
    }
    host.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_WorldWorstFrame600s)
    ->Arg(1024)
    ->Arg(2048)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

static bool g1 = bench::AddGoal({"world-worst-frame-600s-1024", "BM_WorldWorstFrame600s/1024", "", 0.002});
static bool g2 = bench::AddGoal({"world-worst-frame-600s-2048", "BM_WorldWorstFrame600s/2048", "", 0.004});
static bool g3 = bench::AddGoal({"world-mean-frame-600s-1024-us", "BM_WorldWorstFrame600s/1024", "", 250, "meanUs", "median", " us"});

// Reads more memory than the caches hold, so that nothing read before stays in them. Sized
// for the largest last-level cache this may run on (32 MiB here), four times over.
void EvictCaches() {
    constexpr std::size_t kBytes = 128u << 20;
    static const std::vector<std::uint64_t> junk(kBytes / sizeof(std::uint64_t), 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < junk.size(); i += 64 / sizeof(std::uint64_t)) sum += junk[i];
    benchmark::DoNotOptimize(sum);
}

// Felling 25 of the world's trees, 100 objects (each tree goes with its children and its stage
// model; the counter gonePerIteration says how many): the Destroy calls and the frame's
// destruction step (step 9) alone, so that the growth work of a larger world stays out.
// Each felling starts with the caches emptied, in both worlds: the whole 256 x 256 world fits
// in the last-level cache, and whether the felled trees were still there depended on what
// else ran on the machine (one binary gave 11 to 23 us or 25 to 40 us, run by run), while a
// 1024 x 1024 world never fits. Destroying 100 objects out of the cache is the same work in
// both; the ratio shows what the size of the world adds to it.
void BM_Destroy100(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path dir = bench::NewDataDir();
    auto host = bench::NewHost(side, dir);
    bench::StartWorld(*host);
    for (int i = 0; i < 60; ++i) host->Frame(bench::kFrame);
    std::vector<engine::ObjectRef> growing;
    for (const engine::ObjectRef& root : host->GetRootObjects())
        if (const engine::GameObject* o = root.Get(); o && o->GetComponent<Sim::TreeGrowth>()) growing.push_back(root);
    // Trees of one kind (the one in the middle of the world's trees), neighbours in creation
    // order (a grove felled): the same work in both worlds.
    const std::string kind = growing.at(growing.size() / 2)->Name();
    std::erase_if(growing, [&](const engine::ObjectRef& r) { return r->Name() != kind; });
    constexpr int kTrees = 25;
    std::size_t next = 0;
    if (growing.size() < kTrees * std::size_t(state.max_iterations)) {
        state.SkipWithError(("too few trees of one kind: " + std::to_string(growing.size())).c_str());
        return;
    }
    // Game time stands still while the grove is felled: the growth of a larger world swaps more
    // stage models in a frame, and their destruction would land in the same step.
    host->SetTimeScale(0);
    const std::size_t before = host->GetObjects().Count();
    state.counters["treesOfKind"] = double(growing.size());
    for (auto _ : state) {
        EvictCaches();
        const auto t0 = Clock::now();
        for (int k = 0; k < kTrees; ++k, ++next)
            if (engine::GameObject* o = growing[next % growing.size()].Get()) host->Destroy(*o);
        const double asked = Seconds(t0, Clock::now());
        host->Frame(bench::kFrame);
        state.SetIterationTime(asked + host->GetLastFrameSteps()[8]);
    }
    state.counters["objects"] = double(before);
    state.counters["gonePerIteration"] = double(before - host->GetObjects().Count()) / double(state.iterations());
    host.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_Destroy100)->Arg(256)->Arg(1024)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);

static bool g4 = bench::AddGoal({"destroy-100-1024-over-256", "BM_Destroy100/1024", "BM_Destroy100/256", 1.2});

// Shut-down of a freshly generated world: the map saved (every cell is new) and the scene
// unloaded. Its goal compares it with the generated start of the same world, the host made
// and the scene started, timed in the same iteration (the counter "ratio", median over the
// iterations; "start_ms" is the start's median).
void BM_WorldShutdown(benchmark::State& state) {
    const int side = int(state.range(0));
    std::vector<double> starts, shutdowns;
    for (auto _ : state) {
        const fs::path dir = bench::NewDataDir();
        const auto t0 = Clock::now();
        auto host = bench::NewHost(side, dir);
        bench::StartWorld(*host);
        const auto t1 = Clock::now();
        host->Shutdown();
        const auto t2 = Clock::now();
        starts.push_back(Seconds(t0, t1));
        shutdowns.push_back(Seconds(t1, t2));
        state.SetIterationTime(shutdowns.back());
        host.reset();
        fs::remove_all(dir);
    }
    state.counters["start_ms"] = bench::Median(starts) * 1e3;
    state.counters["ratio"] = bench::Median(shutdowns) / bench::Median(starts);
}
BENCHMARK(BM_WorldShutdown)->Arg(1024)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

static bool g5 = bench::AddGoal({"world-shutdown-1024-over-generated-start", "BM_WorldShutdown/1024", "", 0.25, "ratio", "median", "x"});

}  // namespace
