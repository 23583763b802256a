#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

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

}  // namespace engine
