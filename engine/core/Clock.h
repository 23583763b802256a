#pragma once
#include <chrono>

namespace engine {

// Where frame times come from. The headless runner and the tests use the fixed clock, so a
// run is repeatable; play uses the real one.
class Clock {
public:
    virtual ~Clock() = default;
    // The length of the next frame in seconds; may wait to keep to the target frame rate.
    virtual float NextFrame(int targetFrameRate) = 0;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(float frameTime = 1.0f / 60.0f) : _frameTime(frameTime) {}
    float NextFrame(int) override { return _frameTime; }

private:
    float _frameTime;
};

class RealClock : public Clock {
public:
    // Without a target frame rate (and without a display's vsync to wait for) frames are
    // paced at fallbackFps rather than spinning a core.
    explicit RealClock(int fallbackFps = 60) : _fallbackFps(fallbackFps) {}
    float NextFrame(int targetFrameRate) override;

private:
    int _fallbackFps;
    using Steady = std::chrono::steady_clock;
    Steady::time_point _last = Steady::now();
};

}  // namespace engine
