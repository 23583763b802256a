#pragma once
#include <string>
#include <vector>

namespace bench {

// A performance goal checked after the benchmarks ran. Each prints one line
//   goal <name> <measured> <limit> ok|MISS
// A ratio goal compares the medians of two benchmarks of the same run (so a noisy, shared
// machine slows both), or reads a ratio that one benchmark measured by timing its work and
// floor by turns; an absolute goal compares one median with a fixed limit.
struct Goal {
    std::string name;
    std::string measured;       // benchmark name
    std::string baseline;       // benchmark name; empty for an absolute goal
    double limit;               // ratio, or for an absolute goal a figure in `unit`
    // The measured figure is this counter of the benchmark instead of its time.
    std::string counter = {};
    // "max": the worst repetition must meet the limit, not only the median (the benchmark
    // adds the statistic: WorstRepetition below).
    std::string aggregate = "median";
    // What an absolute goal's figure counts, printed after it and its limit; "x" for a ratio
    // that one benchmark measured itself (a counter of its own, as bench/BesideFloor.h sets).
    std::string unit = "s";
};

// Adds a goal; call at static initialisation next to the benchmarks it names.
bool AddGoal(Goal goal);

// What a benchmark wants said after its goal line (which step dominated its worst frame).
void SetNote(const std::string& benchmark, std::string note);

// The statistic "max" over repetitions, for goals that every repetition must meet.
double WorstRepetition(const std::vector<double>& values);

// A figure that only a fresh process shows (its peak memory) comes from the benchmark binary
// started again as `homestead_bench --child NAME ARGUMENT`, which runs the entry added under
// NAME instead of the benchmarks and exits with what it returns. A child forked without exec
// would inherit every page the earlier benchmarks left resident.
using ChildEntry = int (*)(const std::string& argument);
bool AddChild(std::string name, ChildEntry entry);

}  // namespace bench
