#pragma once
#include <string>
#include <vector>

namespace bench {

// A performance goal checked after the benchmarks ran. Each prints one line
//   goal <name> <measured> <limit> ok|MISS
// A ratio goal compares the medians of two benchmarks of the same run (so a noisy, shared
// machine slows both); an absolute goal compares one median with a fixed limit.
struct Goal {
    std::string name;
    std::string measured;       // benchmark name
    std::string baseline;       // benchmark name; empty for an absolute goal
    double limit;               // ratio, or seconds for an absolute goal
};

// Adds a goal; call at static initialisation next to the benchmarks it names.
bool AddGoal(Goal goal);

}  // namespace bench
