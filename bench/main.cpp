/*
 * Runs the benchmarks and then prints one goal line for each limit whose figures were measured.
 * Goals, notes and child entries live in function-local statics, and registrations such as AddGoal
 * can run as static initialisers, before main starts. Collector passes results on to the console
 * and keeps times, medians and counters by benchmark name, which main looks up once the run is
 * over. Started with --child, the program runs one named entry instead and returns its exit code.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "Goals.h"

namespace bench {

namespace {
std::vector<Goal>& Goals() {
    // Being local, the list is built on first use, so a static initialiser in another source can
    // add to it whatever the initialisation order.
    static std::vector<Goal> goals;
    return goals;
}

// Keeps every run's time per iteration, in seconds, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    // With --benchmark_report_aggregates_only (make bench) only the aggregates reach the
    // reporter; their median is the one to compare.
    std::map<std::string, double> medians;  // by aggregate and benchmark name: "median BM_X"
    std::map<std::string, double> counters;  // "BM_X counter", of the last run or the median
    // May be called many times in one run: times are appended, while medians and counters keep the
    // last value written.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Built from function name and arguments only, so settings such as a fixed iteration
            // count don't end up in the name and a goal can say plain "BM_RestoreMap".
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            // The adjusted time is per iteration in the run's own unit: 250 in milliseconds is
            // divided by 1000 and kept as 0.25.
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                times[name].push_back(seconds);
                for (const auto& [key, c] : r.counters) counters[name + " " + key] = c.value;
            }
            if (r.run_type == Run::RT_Aggregate) {
                medians[r.aggregate_name + " " + name] = seconds;
                if (r.aggregate_name == "median")
                    for (const auto& [key, c] : r.counters) counters[name + " " + key] = c.value;
            }
        }
    }
    // Prefers the aggregate the library reported and otherwise works it out from the single runs.
    // Returns false, leaving out as it was, when the benchmark has no result.
    bool Median(const std::string& name, double& out, const std::string& aggregate = "median") const {
        if (auto m = medians.find(aggregate + " " + name); m != medians.end()) {
            out = m->second;
            return true;
        }
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return false;
        // A copy, because nth_element reorders its input and this method is const.
        std::vector<double> v = it->second;
        if (aggregate == "max") {
            out = *std::max_element(v.begin(), v.end());
            return true;
        }
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
        out = v[v.size() / 2];
        return true;
    }
    bool Counter(const std::string& name, const std::string& counter, double& out) const {
        auto it = counters.find(name + " " + counter);
        if (it == counters.end()) return false;
        out = it->second;
        return true;
    }
};
}  // namespace

bool AddGoal(Goal goal) {
    Goals().push_back(std::move(goal));
    return true;
}

std::map<std::string, std::string>& Notes() {
    static std::map<std::string, std::string> notes;
    return notes;
}

void SetNote(const std::string& benchmark, std::string note) { Notes()[benchmark] = std::move(note); }

double WorstRepetition(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::map<std::string, ChildEntry>& Children() {
    static std::map<std::string, ChildEntry> children;
    return children;
}

bool AddChild(std::string name, ChildEntry entry) {
    // A later entry of the same name replaces the earlier one.
    Children()[std::move(name)] = entry;
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    // Checked before the library sees the arguments, which would otherwise be reported as
    // unrecognized.
    if (argc == 4 && std::string(argv[1]) == "--child") {
        const auto it = bench::Children().find(argv[2]);
        if (it == bench::Children().end()) {
            std::fprintf(stderr, "no child entry %s\n", argv[2]);
            return 2;
        }
        return it->second(argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    int missed = 0;
    for (const bench::Goal& g : bench::Goals()) {
        double measured = 0, baseline = 1;
        const bool found = g.counter.empty() ? collector.Median(g.measured, measured, g.aggregate)
                                             : collector.Counter(g.measured, g.counter, measured);
        if (!found || (!g.baseline.empty() && !collector.Median(g.baseline, baseline)))
            continue;  // not run (filtered out)
        // Runs of 6 and 4 microseconds give 1.5, within a limit of 2. Without a baseline the value
        // is the plain time in seconds or the counter.
        const double value = g.baseline.empty() ? measured : measured / baseline;
        const bool ok = value <= g.limit;
        missed += !ok;
        const auto note = bench::Notes().find(g.measured);
        const std::string after = note == bench::Notes().end() ? "" : " (" + note->second + ")";
        // A ratio: of two benchmarks, or measured within one (unit "x").
        if (!g.baseline.empty() || g.unit == "x")
            std::printf("goal %s %.3gx %.3gx %s%s\n", g.name.c_str(), value, g.limit, ok ? "ok" : "MISS", after.c_str());
        else
            std::printf("goal %s %.6g%s %.6g%s %s%s\n", g.name.c_str(), value, g.unit.c_str(), g.limit, g.unit.c_str(),
                        ok ? "ok" : "MISS", after.c_str());
    }
    benchmark::Shutdown();
    return 0;  // a MISS is reported, not a failure of the run
}
