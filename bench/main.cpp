#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "Goals.h"

namespace bench {

namespace {
std::vector<Goal>& Goals() {
    static std::vector<Goal> goals;
    return goals;
}

// Keeps every run's time per iteration, in seconds, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    // With --benchmark_report_aggregates_only (make bench) only the aggregates reach the
    // reporter; their median is the one to compare.
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) times[name].push_back(seconds);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians[name] = seconds;
        }
    }
    bool Median(const std::string& name, double& out) const {
        if (auto m = medians.find(name); m != medians.end()) {
            out = m->second;
            return true;
        }
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return false;
        std::vector<double> v = it->second;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        out = v[v.size() / 2];
        return true;
    }
};
}  // namespace

bool AddGoal(Goal goal) {
    Goals().push_back(std::move(goal));
    return true;
}

std::map<std::string, ChildEntry>& Children() {
    static std::map<std::string, ChildEntry> children;
    return children;
}

bool AddChild(std::string name, ChildEntry entry) {
    Children()[std::move(name)] = entry;
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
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
        if (!collector.Median(g.measured, measured) || (!g.baseline.empty() && !collector.Median(g.baseline, baseline)))
            continue;  // not run (filtered out)
        const double value = g.baseline.empty() ? measured : measured / baseline;
        const bool ok = value <= g.limit;
        missed += !ok;
        if (g.baseline.empty()) std::printf("goal %s %.6gs %.6gs %s\n", g.name.c_str(), value, g.limit, ok ? "ok" : "MISS");
        else std::printf("goal %s %.3gx %.3gx %s\n", g.name.c_str(), value, g.limit, ok ? "ok" : "MISS");
    }
    benchmark::Shutdown();
    return 0;  // a MISS is reported, not a failure of the run
}
