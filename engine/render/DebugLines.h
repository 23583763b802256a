#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Host.h"
#include "engine/scene/System.h"

namespace engine {

// Lines that game code draws for a while to see what it does (a ray, a footprint). Kept
// here until their time is up; the frontend draws them, tests read them.
class DebugLines : public System {
public:
    struct Line {
        glm::vec3 start{0};
        glm::vec3 end{0};
        Color color;
        double until = 0;  // game time after which the line goes
    };

    static DebugLines* Of(const Host& host) { return host.FindSystem<DebugLines>(); }
    // A line for duration seconds of game time; 0 shows it in the current frame only.
    static void Draw(const Host& host, const glm::vec3& start, const glm::vec3& end, Color color = Color::White(),
                     float duration = 0);

    void Add(const glm::vec3& start, const glm::vec3& end, Color color, float duration, double now);
    const std::vector<Line>& Lines() const { return _lines; }

    void BeginFrame(Host& host) override;
    void SceneUnloaded(Host&) override { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

}  // namespace engine
