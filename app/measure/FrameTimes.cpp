/*
 * Boils the collected frame splits down to a rate and medians, and prints them as one line. The
 * figures are worked out afresh from the stored frames at each call, so frames may be added
 * between calls.
 */
#include "app/measure/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace app {

namespace {
// The middle value; the mean of the two middle ones for an even count.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    // Sorts its own copy, so the caller's order is kept.
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // For 1, 2, 3, 10 this is (2 + 3) / 2 = 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class Part>
double MedianOf(const std::vector<FrameSplit>& frames, Part part) {
    std::vector<double> v;
    v.reserve(frames.size());
    for (const FrameSplit& f : frames) v.push_back(part(f));
    return Median(std::move(v));
}
}  // namespace

// Slow frames weigh by their length: three of 10 ms and one of 70 ms give 4 / 0.1 s = 40 fps,
// though the median frame is 10 ms.
double FrameTimes::FramesPerSecond() const {
    double seconds = 0;
    for (const FrameSplit& f : _frames) seconds += f.Total();
    return seconds > 0 ? double(_frames.size()) / seconds : 0;
}

// The initialisers must keep the order of FrameSplit's fields. Each median may come from a
// different frame, so their sum need not equal MedianTotal.
FrameSplit FrameTimes::Medians() const {
    return {MedianOf(_frames, [](const FrameSplit& f) { return f.game; }),
            MedianOf(_frames, [](const FrameSplit& f) { return f.draw; }),
            MedianOf(_frames, [](const FrameSplit& f) { return f.finish; }),
            MedianOf(_frames, [](const FrameSplit& f) { return f.present; })};
}

double FrameTimes::MedianTotal() const {
    return MedianOf(_frames, [](const FrameSplit& f) { return f.Total(); });
}

void FrameTimes::Print(const std::string& label, std::ostream& out) const {
    const FrameSplit m = Medians();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %.1f fps over %zu frames, median frame %.2f ms (game %.2f, draw %.2f, finish %.2f, "
                  "present %.2f ms)\n",
                  label.c_str(), FramesPerSecond(), _frames.size(), MedianTotal() * 1e3, m.game * 1e3, m.draw * 1e3,
                  m.finish * 1e3, m.present * 1e3);
    out << line;
}

}  // namespace app
