#include "engine/replay/InputRecorder.h"

#include "engine/scene/Host.h"

namespace engine {

namespace {
Json Pointer(glm::vec2 p) { return Json::array({p.x, p.y}); }
}  // namespace

void InputRecorder::BeginFrame(Host& host) {
    if (_full) return;
    if (_events.size() >= kMaximumEvents) {
        _full = true;
        host.GetLog().Line("Recording: " + std::to_string(kMaximumEvents) + " events written; the rest of the session is not recorded");
        return;
    }
    const Time& time = host.GetTime();
    _now = time.unscaledTime;
    if (!_frames.empty() && _frames.back().first == time.unscaledDeltaTime) ++_frames.back().second;
    else _frames.emplace_back(time.unscaledDeltaTime, 1);

    const Input& input = host.GetInput();
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k)
        if (input.GetKeyDown(Key(k))) _events.push_back({{"at", _now}, {"key", KeyName(Key(k))}});
    RecordAxes(input, _now);
    RecordPointer(input, _now);
}

void InputRecorder::RecordAxes(const Input& input, double now) {
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
        const float value = input.GetAxis(kAxes[a]);
        Span& span = _axes[a];
        if (value == span.value) continue;
        if (span.value != 0)
            _events.push_back({{"from", span.from}, {"to", now}, {"axis", kAxes[a]}, {"value", span.value}});
        span = {value, now};
    }
}

void InputRecorder::RecordPointer(const Input& input, double now) {
    const glm::vec2 at = input.PointerPosition();
    if (at != _pointer) _events.push_back({{"at", now}, {"pointer", Pointer(at)}});
    _pointer = at;
    for (int b = 0; b < Input::kButtons; ++b) {
        const bool down = input.GetPointerButtonDown(b), held = input.GetPointerButton(b);
        if (down) _events.push_back({{"at", now}, {"pointer", Pointer(at)}, {"press", b}});
        // A press let go within the frame is a press and a release at the same moment.
        if ((down || _held[std::size_t(b)]) && !held) _events.push_back({{"at", now}, {"pointer", Pointer(at)}, {"release", b}});
        _held[std::size_t(b)] = held;
    }
}

Json InputRecorder::Script() const {
    Json events = Json::array();
    for (const Json& e : _events) events.push_back(e);
    // A span still held runs on past the last frame; a replay stops there anyway.
    for (std::size_t a = 0; a < kAxes.size(); ++a)
        if (_axes[a].value != 0)
            events.push_back({{"from", _axes[a].from}, {"to", _now + 1}, {"axis", kAxes[a]}, {"value", _axes[a].value}});
    return {{"events", std::move(events)}};
}

Json InputRecorder::FrameTimes() const {
    Json frames = Json::array();
    for (const auto& [seconds, count] : _frames) frames.push_back(Json::array({seconds, count}));
    return frames;
}

}  // namespace engine
