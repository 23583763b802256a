/*
 * Paces frames by sleeping until one frame length after the last one was stamped, then returns the
 * time that really passed.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace engine {

float RealClock::NextFrame(int targetFrameRate) {
    const int fps = targetFrameRate > 0 ? targetFrameRate : _fallbackFps;
    if (fps > 0) {
        // At 50 frames a second this is 20 ms after _last; a frame already late does not sleep.
        const auto due = _last + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
    }
    const auto now = Steady::now();
    const float dt = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return dt;
}

}  // namespace engine
