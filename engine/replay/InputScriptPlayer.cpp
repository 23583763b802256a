#include "engine/replay/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"

namespace engine {

namespace {
// A steer moves at full deflection until this far from its point, then ever slower, so it
// settles on the point instead of stepping across it; within kArrived of it an axis rests.
constexpr float kSlowDown = 0.25f;
constexpr float kArrived = 0.02f;
// Further in one frame than any walk goes: something else carried the object off (a door
// that leads elsewhere), and the steer is over rather than dragging it back.
constexpr float kCarriedOff = 2.0f;

float Towards(float gap) { return std::abs(gap) < kArrived ? 0.0f : std::clamp(gap / kSlowDown, -1.0f, 1.0f); }
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : _script(std::move(script)) {
    const auto count = std::uint32_t(_script.events.size());
    _axisOf.assign(count, 0);
    std::unordered_map<std::string, std::uint32_t> axisNumbers;
    for (std::uint32_t i = 0; i < count; ++i) {
        const InputEvent& e = _script.events[i];
        const bool span = e.kind == InputEvent::Kind::Axis || e.kind == InputEvent::Kind::Hold ||
                          e.kind == InputEvent::Kind::Steer || e.kind == InputEvent::Kind::HeldKey;
        _moments.push_back({e.from, i, true});
        if (span) _moments.push_back({e.to, i, false});
        if (e.kind != InputEvent::Kind::Axis) continue;
        const auto [it, added] = axisNumbers.emplace(e.axis, std::uint32_t(_axisNames.size()));
        if (added) _axisNames.push_back(e.axis);
        _axisOf[i] = it->second;
    }
    _activeSpans.resize(_axisNames.size());
    // A span that starts and ends between two frames is never seen, as if it had no length.
    std::stable_sort(_moments.begin(), _moments.end(), [](const Moment& a, const Moment& b) {
        if (a.at != b.at) return a.at < b.at;
        if (a.event != b.event) return a.event < b.event;
        return a.start && !b.start;
    });
}

void InputScriptPlayer::Start(Input& input, std::uint32_t event, std::vector<std::uint32_t>& changedAxes) {
    const InputEvent& e = _script.events[event];
    switch (e.kind) {
        case InputEvent::Kind::Key:
            input.PressKey(e.key);
            input.ReleaseKey(e.key);  // down in this frame, not held after it
            break;
        case InputEvent::Kind::HeldKey: input.PressKey(e.key); break;
        case InputEvent::Kind::Click:
            input.SetPointer(e.pointer);
            input.PressButton(e.button);
            _release.push_back(e.button);
            break;
        case InputEvent::Kind::Axis:
            _activeSpans[_axisOf[event]].insert(event);
            changedAxes.push_back(_axisOf[event]);
            break;
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Release:
            input.SetPointer(e.pointer);
            if (e.kind == InputEvent::Kind::Press) input.PressButton(e.button);
            if (e.kind == InputEvent::Kind::Release) input.ReleaseButton(e.button);
            break;
        case InputEvent::Kind::Hold: _holds.emplace_back(event, false); break;
        case InputEvent::Kind::Steer: _steers.push_back(event); break;
        case InputEvent::Kind::Touch: input.AddTouch(e.touch); break;
        case InputEvent::Kind::Tap:
            if (const auto at = input.FindText(e.axis, e.scope)) {
                input.SetPointer(*at);
                input.PressButton(0);
                _release.push_back(0);
            }
            break;
    }
}

void InputScriptPlayer::End(Input& input, std::uint32_t event, std::vector<std::uint32_t>& changedAxes) {
    const InputEvent& e = _script.events[event];
    if (e.kind == InputEvent::Kind::Axis) {
        _activeSpans[_axisOf[event]].erase(event);
        changedAxes.push_back(_axisOf[event]);
        return;
    }
    if (e.kind == InputEvent::Kind::Steer) {
        std::erase(_steers, event);
        return;
    }
    if (e.kind == InputEvent::Kind::HeldKey) {
        input.ReleaseKey(e.key);
        return;
    }
    const auto it = std::find_if(_holds.begin(), _holds.end(), [&](const auto& h) { return h.first == event; });
    if (it == _holds.end()) return;
    if (it->second) input.ReleaseButton(e.button);
    _holds.erase(it);
}

void InputScriptPlayer::BeginFrame(Host& host) {
    Input& input = host.GetInput();
    const double now = host.GetTime().unscaledTime;
    for (int button : _release) input.ReleaseButton(button);
    _release.clear();
    std::vector<std::uint32_t> changedAxes;
    for (; _next < _moments.size() && _moments[_next].at <= now; ++_next) {
        const Moment& m = _moments[_next];
        if (m.start) Start(input, m.event, changedAxes);
        else End(input, m.event, changedAxes);
    }
    // An axis holds the value of the latest span in the script that covers now, else 0. Axes
    // with a span are set again every frame, as the frontend feeds the same axes from the keys.
    for (std::uint32_t axis : changedAxes) {
        const bool live = !_activeSpans[axis].empty();
        const auto it = std::find(_liveAxes.begin(), _liveAxes.end(), axis);
        if (live && it == _liveAxes.end()) _liveAxes.push_back(axis);
        if (!live && it != _liveAxes.end()) _liveAxes.erase(it);
        if (!live) input.SetAxis(_axisNames[axis], 0.0f);
    }
    for (std::uint32_t axis : _liveAxes) input.SetAxis(_axisNames[axis], _script.events[*_activeSpans[axis].rbegin()].value);
    Steer(host);
    for (auto& [event, pressed] : _holds) {
        const InputEvent& e = _script.events[event];
        input.SetPointer(e.pointer);
        input.PressButton(e.button);
        pressed = true;
    }
}

// The latest steer covering now sets both movement axes over any axis span, from where its
// object stands. When it ends, its object is carried off, is not there or is beyond the
// steer's reach, the axes go back to what the spans say.
void InputScriptPlayer::Steer(Host& host) {
    Input& input = host.GetInput();
    const GameObject* object = _steers.empty() ? nullptr : host.Find(_script.events[_steers.back()].axis);
    if (object && _steered && _steerSeen == _steers.back() && glm::distance(object->Position(), _steerSeenAt) > kCarriedOff) {
        _steers.pop_back();
        object = _steers.empty() ? nullptr : host.Find(_script.events[_steers.back()].axis);
    }
    const InputEvent* steer = object ? &_script.events[_steers.back()] : nullptr;
    if (object && steer->within > 0 &&
        glm::distance(glm::vec2(object->Position().x, object->Position().z), steer->pointer) > steer->within)
        object = nullptr;
    if (!object) {
        if (std::exchange(_steered, false))
            for (const char* axis : {"Horizontal", "Vertical"})
                if (!AxisLive(axis)) input.SetAxis(axis, 0.0f);
        return;
    }
    const glm::vec2 toward = steer->pointer;
    const glm::vec3 at = object->Position();
    input.SetAxis("Horizontal", Towards(toward.x - at.x));
    input.SetAxis("Vertical", Towards(toward.y - at.z));
    _steered = true;
    _steerSeen = _steers.back();
    _steerSeenAt = at;
}

bool InputScriptPlayer::AxisLive(const char* axis) const {
    const auto named = std::find(_axisNames.begin(), _axisNames.end(), axis);
    if (named == _axisNames.end()) return false;
    return std::find(_liveAxes.begin(), _liveAxes.end(), std::uint32_t(named - _axisNames.begin())) != _liveAxes.end();
}

}  // namespace engine
