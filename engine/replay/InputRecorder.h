#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/System.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"

namespace engine {

// Writes down what the host's input held in every frame (keys that went down and keys held,
// every axis, the pointer and its buttons), in the input script's format, and
// the length of every frame, so that a run fed the same script on the same frame times does
// exactly what the player did. Added after every input source, so it sees the frame's input
// as the game code will: touches as the touch layer made them into axes, keys and the pointer. Stops (and says so once) at a size no bug report needs.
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
    void RecordKeys(const Input& input, double now);
    void RecordAxes(const Input& input, double now);
    void RecordPointer(const Input& input, double now);

    std::vector<Json> _events;
    std::vector<std::pair<float, std::uint64_t>> _frames;
    // Every axis the input has held (movement, the camera's turn and zoom, a list's scroll),
    // in the order they first appeared, with the value that holds since `from`.
    struct Span {
        std::string axis;
        float value = 0;
        double from = 0;
    };
    std::vector<Span> _axes;
    // Keys held since the moment they went down (the camera turns while Q or E is held).
    std::bitset<std::size_t(Key::Count)> _keyHeld;
    std::array<double, std::size_t(Key::Count)> _keyFrom{};
    glm::vec2 _pointer{0, 0};
    std::array<bool, Input::kButtons> _held{};
    double _now = 0;
    bool _full = false;
};

}  // namespace engine
