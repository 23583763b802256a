#include "engine/replay/InputRecorder.h"

#include <algorithm>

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
    RecordKeys(input, _now);
    RecordAxes(input, _now);
    RecordPointer(input, _now);
}

// A key that went down and is let go within the frame is a moment ("at"); one still held is
// a span from the frame it went down to the frame it is no longer held. A held key that went
// down again was let go and pressed between two frames: its span ends and another starts.
// An ended span is written before what starts at the same moment, which the player keeps in
// that order, so the key is up before it goes down again.
void InputRecorder::RecordKeys(const Input& input, double now) {
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k) {
        const bool down = input.GetKeyDown(Key(k)), held = input.GetKey(Key(k));
        if (_keyHeld[k] && (down || !held)) {
            _events.push_back({{"from", _keyFrom[k]}, {"to", now}, {"key", KeyName(Key(k))}});
            _keyHeld[k] = false;
        }
        if (down && !held) _events.push_back({{"at", now}, {"key", KeyName(Key(k))}});
        if (down && held) {
            _keyHeld[k] = true;
            _keyFrom[k] = now;
        }
    }
}

void InputRecorder::RecordAxes(const Input& input, double now) {
    input.ForEachAxis([&](std::string_view axis, float value) {
        auto span = std::find_if(_axes.begin(), _axes.end(), [&](const Span& s) { return s.axis == axis; });
        if (span == _axes.end()) span = _axes.insert(_axes.end(), Span{std::string(axis), 0.0f, now});
        if (value == span->value) return;
        if (span->value != 0)
            _events.push_back({{"from", span->from}, {"to", now}, {"axis", span->axis}, {"value", span->value}});
        span->value = value;
        span->from = now;
    });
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
    for (const Span& span : _axes)
        if (span.value != 0)
            events.push_back({{"from", span.from}, {"to", _now + 1}, {"axis", span.axis}, {"value", span.value}});
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k)
        if (_keyHeld[k]) events.push_back({{"from", _keyFrom[k]}, {"to", _now + 1}, {"key", KeyName(Key(k))}});
    return {{"events", std::move(events)}};
}

Json InputRecorder::FrameTimes() const {
    Json frames = Json::array();
    for (const auto& [seconds, count] : _frames) frames.push_back(Json::array({seconds, count}));
    return frames;
}

}  // namespace engine
