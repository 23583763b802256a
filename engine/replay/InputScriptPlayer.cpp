#include "engine/replay/InputScriptPlayer.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Host.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(InputScript script) : _script(std::move(script)) {
    const auto count = std::uint32_t(_script.events.size());
    _axisOf.assign(count, 0);
    std::unordered_map<std::string, std::uint32_t> axisNumbers;
    for (std::uint32_t i = 0; i < count; ++i) {
        const InputEvent& e = _script.events[i];
        const bool span = e.kind == InputEvent::Kind::Axis || e.kind == InputEvent::Kind::Hold;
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
        case InputEvent::Kind::Touch: input.AddTouch(e.touch); break;
    }
}

void InputScriptPlayer::End(Input& input, std::uint32_t event, std::vector<std::uint32_t>& changedAxes) {
    const InputEvent& e = _script.events[event];
    if (e.kind == InputEvent::Kind::Axis) {
        _activeSpans[_axisOf[event]].erase(event);
        changedAxes.push_back(_axisOf[event]);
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
    for (auto& [event, pressed] : _holds) {
        const InputEvent& e = _script.events[event];
        input.SetPointer(e.pointer);
        input.PressButton(e.button);
        pressed = true;
    }
}

}  // namespace engine
