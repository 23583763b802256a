/*
 * Keeps timed lines in game time: Draw stamps each with its expiry, and BeginFrame drops the
 * expired; without the system, Draw does nothing.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

namespace engine {

void DebugLines::Draw(const Host& host, const glm::vec3& start, const glm::vec3& end, Color color, float duration) {
    if (DebugLines* lines = Of(host)) lines->Add(start, end, color, duration, host.GetTime().time);
}

void DebugLines::Add(const glm::vec3& start, const glm::vec3& end, Color color, float duration, double now) {
    _lines.push_back({start, end, color, now + std::max(0.0f, duration)});
}

void DebugLines::BeginFrame(Host& host) {
    const double now = host.GetTime().time;
    // Strictly less: a zero-duration line has until equal to its draw time, so it goes once time
    // advances.
    std::erase_if(_lines, [now](const Line& l) { return l.until < now; });
}

}  // namespace engine
