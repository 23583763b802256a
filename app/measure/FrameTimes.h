#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The seconds of one drawn frame, split the way a slow window needs explaining: the game's
// own steps, the drawing step (gathering the scene and handing it to OpenGL), the driver
// finishing the picture (a software renderer rasterises here) and the swap that shows it.
struct FrameSplit {
    double game = 0;
    double draw = 0;
    double finish = 0;
    double present = 0;
    double Total() const { return game + draw + finish + present; }
};

// Frames measured one by one, summed up as frames per second over all of them and medians
// of each part, so one stall of the machine neither hides nor dominates the figure.
class FrameTimes {
public:
    void Add(const FrameSplit& frame) { _frames.push_back(frame); }
    std::size_t Count() const { return _frames.size(); }

    // Frames over the sum of their seconds; 0 with no frames.
    double FramesPerSecond() const;
    // The median of each part on its own, and of the whole frames.
    FrameSplit Medians() const;
    double MedianTotal() const;

    // One line: "<label>: <fps> fps over <n> frames, median <ms> ms (game .. draw .. finish
    // .. present ..)".
    void Print(const std::string& label, std::ostream& out) const;

private:
    std::vector<FrameSplit> _frames;
};

}  // namespace app
