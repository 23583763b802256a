#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BesideFloor.h"
#include "GameWorld.h"
#include "Goals.h"
#include "app/Bootstrap.h"
#include "engine/scene/Host.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/simulation/GlobalManager.h"
#include "game/ui/MainMenu.h"
#include "game/world/MapController.h"
#include "platform/save/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using bench::AssetsFor;
using bench::kFrame;
using bench::NewDataDir;
using bench::NewHost;
using bench::SavedWorld;
using bench::ScratchRoot;
using bench::StartWorld;

// One start of the world scene in a fresh data directory, which holds a copy of saved when
// one is given (a restored start) and nothing otherwise (a generated one): the host made, the
// scene's creation steps and its first frame. The copy and the host's end are not timed.
double TimeWorldStart(int side, const fs::path* saved, std::size_t& objects) {
    const fs::path dir = NewDataDir();
    if (saved) fs::copy(*saved, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    double seconds = 0;
    {
        const auto t0 = std::chrono::steady_clock::now();
        auto host = NewHost(side, dir);
        StartWorld(*host);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        objects = host->GetObjects().Count();
    }
    fs::remove_all(dir);
    return seconds;
}

void BM_WorldStartGenerated(benchmark::State& state) {
    const int side = int(state.range(0));
    AssetsFor(side);
    std::size_t objects = 0;
    for (auto _ : state) state.SetIterationTime(TimeWorldStart(side, nullptr, objects));
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_WorldStartGenerated)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same world started again, every object placed from the stored settings, by turns with
// a generated start (the goal's ratio; "floor_ms" is the generated start).
void BM_WorldStartRestored(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path saved = SavedWorld(side);
    std::size_t objects = 0, generated = 0;
    bench::TimeBesideFloor(
        state, [&] { return TimeWorldStart(side, &saved, objects); },
        [&] { return TimeWorldStart(side, nullptr, generated); });
    state.counters["objects"] = double(objects);
    fs::remove_all(saved);
}
BENCHMARK(BM_WorldStartRestored)->Arg(1024)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// One headless frame of the running world after it settled for two seconds.
void BM_WorldFrame(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path dir = NewDataDir();
    auto host = NewHost(side, dir);
    StartWorld(*host);
    for (int i = 0; i < 120; ++i) host->Frame(kFrame);
    std::array<double, engine::Host::kFrameSteps> steps{};
    for (auto _ : state) {
        host->Frame(kFrame);
        for (int i = 0; i < engine::Host::kFrameSteps; ++i) steps[std::size_t(i)] += host->GetLastFrameSteps()[std::size_t(i)];
    }
    // Microseconds per frame in each step of the frame.
    static const char* const kStepNames[] = {"1input", "2starts", "3fixed", "4frame", "5routines",
                                             "6after",  "7draw",   "8end",   "9destroy"};
    for (int i = 0; i < engine::Host::kFrameSteps; ++i)
        state.counters[kStepNames[i]] = steps[std::size_t(i)] * 1e6 / double(state.iterations());
    const auto* global = host->FindComponent<Sim::GlobalManager>();
    state.counters["isDay"] = global && global->IsDay() ? 1 : 0;
    state.counters["objects"] = double(host->GetObjects().Count());
    host.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_WorldFrame)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Builds the first building of the database on the next free cell after *cursor: one cell
// of the map changed, as a player's placement changes it.
void ChangeOneCell(Sim::MapController& map, int& cursor) {
    const int side = map.Cells().Width();
    for (;; ++cursor) {
        const glm::vec3 at(float(cursor % side), 0, float((cursor / side) % side));
        if (!map.Cells().Find(at)) {
            map.PlaceObject(at, 0, true);
            ++cursor;
            return;
        }
    }
}

// SaveMap with its flush after one cell changed (an unchanged world writes nothing).
void BM_SaveMapFlush(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path dir = NewDataDir();
    auto host = NewHost(side, dir);
    StartWorld(*host);
    auto* map = host->FindComponent<Sim::MapController>();
    int cursor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeOneCell(*map, cursor);
        state.ResumeTiming();
        map->SaveMap();
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) state.counters["bytes"] = double(entry.file_size());
    host.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveMapFlush)->Arg(1024)->Unit(benchmark::kMillisecond);

// Its baseline: the stored settings file's bytes written to a new file with fsync.
void BM_WriteFsync(benchmark::State& state) {
    const fs::path saved = SavedWorld(int(state.range(0)));
    const std::string bytes = bench::LargestFile(saved);
    const fs::path target = saved / "baseline.bin";
    for (auto _ : state) bench::WriteAndSync(target, bytes);
    state.counters["bytes"] = double(bytes.size());
    fs::remove_all(saved);
}
BENCHMARK(BM_WriteFsync)->Arg(1024)->Unit(benchmark::kMillisecond);

// The flush against the raw write and fsync of the same bytes, both in each iteration, one
// after the other, so that the disk's mood is shared: the iteration's "time" is the ratio.
// Every repetition must meet the goal, not only the median.
void BM_SaveMapFlushOverWrite(benchmark::State& state) {
    const int side = int(state.range(0));
    const fs::path dir = NewDataDir();
    auto host = NewHost(side, dir);
    StartWorld(*host);
    auto* map = host->FindComponent<Sim::MapController>();
    int cursor = 0;
    for (auto _ : state) {
        ChangeOneCell(*map, cursor);
        const auto t0 = std::chrono::steady_clock::now();
        map->SaveMap();
        const auto t1 = std::chrono::steady_clock::now();
        const std::string bytes = bench::LargestFile(dir);
        const auto t2 = std::chrono::steady_clock::now();
        bench::WriteAndSync(dir / "baseline.bin", bytes);
        const auto t3 = std::chrono::steady_clock::now();
        fs::remove(dir / "baseline.bin");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0) / std::chrono::duration<double>(t3 - t2));
    }
    host.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveMapFlushOverWrite)
    ->Arg(1024)
    ->UseManualTime()
    ->Iterations(20)
    ->ComputeStatistics("max", bench::WorstRepetition)
    ->Unit(benchmark::kSecond);

// F1 with a full bag: the main thread's part of starting the inventory and position saves.
void BM_SaveAllMainThread(benchmark::State& state) {
    const fs::path dir = NewDataDir();
    auto host = NewHost(256, dir);
    StartWorld(*host);
    auto* saveLoad = host->FindComponent<Sim::SaveLoadSystem>();
    engine::Input& input = host->GetInput();
    for (auto _ : state) {
        state.PauseTiming();
        input.PressKey(engine::Key::F1);
        state.ResumeTiming();
        saveLoad->OnFrame();
        state.PauseTiming();
        input.ReleaseKey(engine::Key::F1);
        // The worker's file work stays out of the next measurement; its completions come back.
        platform::SaveSystem::Of(*host).WaitIdle();
        host->Frame(kFrame);
        state.ResumeTiming();
    }
    host.reset();
    fs::remove_all(dir);
}
// A fixed count: each iteration also waits for two fsyncs outside the measurement, so letting
// the library pick a count for a few microseconds of main-thread work ran for many minutes.
BENCHMARK(BM_SaveAllMainThread)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Peak resident memory of a fresh process that only runs the world for two seconds, in MiB,
// reported as the benchmark's (manual) time so a goal can hold it. The process is this
// binary started again (bench::AddChild), so nothing the other benchmarks left resident is in
// the figure.
int WorldPeakChild(const std::string& argument) {
    const int side = std::stoi(argument);
    {
        const fs::path dir = NewDataDir();
        auto host = NewHost(side, dir);
        StartWorld(*host);
        for (int i = 0; i < 120; ++i) host->Frame(kFrame);
        host.reset();
        fs::remove_all(dir);
    }
    // VmHWM, the high-water mark of this process's own memory: getrusage's maximum carries
    // over exec the parent's resident pages at the fork.
    long kib = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) kib = std::strtol(line.c_str() + 6, nullptr, 10);
    fs::remove_all(ScratchRoot());
    std::printf("%ld\n", kib);
    return kib > 0 ? 0 : 1;
}
static bool c1 = bench::AddChild("world-peak", WorldPeakChild);

void BM_WorldPeakResidentMiB(benchmark::State& state) {
    const int side = int(state.range(0));
    AssetsFor(side);
    const std::string argument = std::to_string(side);
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            ::execl("/proc/self/exe", "homestead_bench", "--child", "world-peak", argument.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        std::string text;
        char buffer[64];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const long kib = std::strtol(text.c_str(), nullptr, 10);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || kib <= 0) {
            state.SkipWithError("the child reported nothing");
            return;
        }
        state.SetIterationTime(double(kib) / 1024.0);
    }
}
BENCHMARK(BM_WorldPeakResidentMiB)->Arg(1024)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

static bool g1 = bench::AddGoal({"world-start-generated-1024", "BM_WorldStartGenerated/1024", "BM_GenerationBaseline/1024", 4.0});
static bool g2 = bench::AddGoal({"world-start-restored-1024", "BM_WorldStartRestored/1024", "", 1.0, "ratio", "median", "x"});
static bool g3 = bench::AddGoal({"world-frame-256", "BM_WorldFrame/256", "", 0.002});
static bool g4 = bench::AddGoal({"world-frame-1024", "BM_WorldFrame/1024", "", 0.008});
static bool g5 = bench::AddGoal({"save-map-flush-1024", "BM_SaveMapFlush/1024", "BM_WriteFsync/1024", 2.0});
// The figure is the worst repetition's ratio of the flush to the raw write.
static bool g5w = bench::AddGoal({"save-map-flush-1024-every-repetition", "BM_SaveMapFlushOverWrite/1024", "", 2.0, "", "max", "x"});
static bool g6 = bench::AddGoal({"save-all-main-thread", "BM_SaveAllMainThread", "", 0.0001});
static bool g7 = bench::AddGoal({"world-peak-resident-mib-1024", "BM_WorldPeakResidentMiB/1024", "", 256, "", "median", " MiB"});

}  // namespace
