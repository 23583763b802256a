#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/System.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"

namespace engine {

// Writes down what the host's input held in every frame, in the input script's format, and
// the length of every frame, so that a run fed the same script on the same frame times does
// exactly what the player did. Added after every input source, so it sees the frame's input
// as the game code will. Stops (and says so once) at a size no bug report needs.
class InputRecorder : public System {
public:
    static constexpr std::size_t kMaximumEvents = 250'000;

    void BeginFrame(Host& host) override;

    // {"events": [...]}: the recording so far, axis spans still held closed after now.
    Json Script() const;
    // The frame times, [[seconds, frames], ...] with runs of equal times joined.
    Json FrameTimes() const;
    std::size_t EventCount() const { return _events.size(); }

private:
    void RecordAxes(const Input& input, double now);
    void RecordPointer(const Input& input, double now);

    std::vector<Json> _events;
    std::vector<std::pair<float, std::uint64_t>> _frames;
    static constexpr std::array<const char*, 2> kAxes = {"Horizontal", "Vertical"};
    struct Span {
        float value = 0;
        double from = 0;
    };
    std::array<Span, kAxes.size()> _axes{};
    glm::vec2 _pointer{0, 0};
    std::array<bool, Input::kButtons> _held{};
    double _now = 0;
    bool _full = false;
};

}  // namespace engine
