#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Host.h"

namespace engine {

namespace {
bool Number(const Json& e, const char* key, double& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = "an input script is {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript script;
    const Json& events = j["events"];
    if (events.size() > kMaximumEvents) {
        error = "an input script holds at most " + std::to_string(kMaximumEvents) + " events";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        const std::string where = "events[" + std::to_string(i) + "]: ";
        if (!e.is_object()) {
            error = where + "must be an object";
            return std::nullopt;
        }
        InputEvent ev{};
        const bool span = e.contains("from") || e.contains("to");
        if (span) {
            if (!Number(e, "from", ev.from) || !Number(e, "to", ev.to) || ev.to < ev.from) {
                error = where + "needs numbers \"from\" <= \"to\"";
                return std::nullopt;
            }
        } else if (!Number(e, "at", ev.from)) {
            error = where + "needs a number \"at\" or a span \"from\"/\"to\"";
            return std::nullopt;
        }
        if (e.contains("key")) {
            const auto key = e["key"].is_string() ? KeyFromName(e["key"].get<std::string>()) : std::nullopt;
            if (!key || span) {
                error = where + "\"key\" needs a key name and \"at\"";
                return std::nullopt;
            }
            ev.kind = InputEvent::Kind::Key;
            ev.key = *key;
        } else if (e.contains("axis")) {
            double value = 0;
            if (!e["axis"].is_string() || e["axis"].get_ref<const std::string&>().size() > kMaximumAxisName ||
                !span || !Number(e, "value", value) || value < -1 || value > 1) {
                error = where + "\"axis\" needs an axis name of at most " + std::to_string(kMaximumAxisName) +
                        " characters, a span and a \"value\" in [-1, 1]";
                return std::nullopt;
            }
            ev.kind = InputEvent::Kind::Axis;
            ev.axis = e["axis"].get<std::string>();
            ev.value = float(value);
        } else if (e.contains("pointer")) {
            const Json& p = e["pointer"];
            double button = 0;
            const bool click = !span && Number(e, "button", button);
            const bool hold = span && Number(e, "hold", button);
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() || !(click || hold) ||
                button < 0 || button >= Input::kButtons || button != std::floor(button)) {
                error = where + "\"pointer\" needs [x, y] and a \"button\" at a time or a \"hold\" over a span";
                return std::nullopt;
            }
            ev.kind = click ? InputEvent::Kind::Click : InputEvent::Kind::Hold;
            ev.pointer = {p[0].get<float>(), p[1].get<float>()};
            ev.button = int(button);
        } else {
            error = where + "needs \"key\", \"axis\" or \"pointer\"";
            return std::nullopt;
        }
        script.events.push_back(std::move(ev));
    }
    return script;
}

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
        case InputEvent::Kind::Hold: _holds.emplace_back(event, false); break;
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
    const double now = host.GetTime().time;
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
