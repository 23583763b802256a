#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times a piece of work and its floor by turns, one of each per iteration, and sets the
// counter "ratio": the median work over the median floor of the repetition ("floor_ms" holds
// that floor). This machine has slow spells, from a few seconds to tens of seconds, in which
// work that reads much memory takes up to 1.7 times as long and a floor about 1.5 times. Two
// benchmarks run one after the other can fall one in a spell and one out of it, and their
// ratio then measures the spell; the two halves of a pair are well under a second apart, so a
// spell falls on both. Which half goes first alternates, so neither always inherits the
// other's caches or freed memory.
//
// Each callable does its own untimed set-up and tear-down and returns the seconds of the part
// measured. The benchmark needs UseManualTime(); its time per iteration is the work's.
template <class Work, class Floor>
void TimeBesideFloor(benchmark::State& state, Work&& work, Floor&& floor) {
    std::vector<double> works, floors;
    bool floorFirst = false;
    for (auto _ : state) {
        double w = 0, f = 0;
        if (floorFirst) {
            f = floor();
            w = work();
        } else {
            w = work();
            f = floor();
        }
        floorFirst = !floorFirst;
        works.push_back(w);
        floors.push_back(f);
        state.SetIterationTime(w);
    }
    if (works.empty()) return;
    const double floorMedian = Median(floors);
    state.counters["floor_ms"] = floorMedian * 1e3;
    state.counters["ratio"] = Median(works) / floorMedian;
}

}  // namespace bench
