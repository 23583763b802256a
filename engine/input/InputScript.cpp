/*
 * Turns a JSON object with an "events" array into a list of InputEvents in the array's order, and
 * refuses the whole script at the first event that does not fit. Each event's time is read first,
 * as one "at" or as a span, and that choice then limits what the event may be. Its kind comes from
 * the first known key found in a fixed order, so an event with both "key" and "axis" is a key. The
 * helpers only fill in the event and answer yes or no; Parse writes the message with the event's
 * index.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Refuses a missing key, a value that is not a number and one that is not finite. In the last case
// out has already been overwritten, so callers must go by the result.
bool Number(const Json& e, const char* key, double& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}
// Read as a double so that 1.0 counts as button 1 while 1.5 is refused instead of being cut to 1.
// The range is tested before the conversion, which leaves 0 to 2.
bool ButtonNumber(const Json& e, const char* key, int& out) {
    double button = 0;
    if (!Number(e, key, button) || button < 0 || button >= Input::kButtons || button != std::floor(button)) return false;
    out = int(button);
    return true;
}

// Parse calls this only once it has seen "pointer", which the lookup on a const object relies on.
bool ParsePointer(const Json& e, bool span, InputEvent& ev) {
    const Json& p = e["pointer"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    ev.pointer = {p[0].get<float>(), p[1].get<float>()};
    // Over a span only "hold" is read: a "button", "press" or "release" in its place refuses the
    // event.
    if (span) {
        ev.kind = InputEvent::Kind::Hold;
        return ButtonNumber(e, "hold", ev.button);
    }
    const std::pair<const char*, InputEvent::Kind> kinds[] = {
        {"button", InputEvent::Kind::Click}, {"press", InputEvent::Kind::Press}, {"release", InputEvent::Kind::Release}};
    // The first key present decides, in the order button, press, release. A bad number under it
    // refuses the event; the later keys are not tried.
    for (const auto& [key, kind] : kinds)
        if (e.contains(key)) {
            ev.kind = kind;
            return ButtonNumber(e, key, ev.button);
        }
    // A hold at a single time would have no end, so it is refused rather than passed off as a
    // plain move.
    if (e.contains("hold")) return false;
    ev.kind = InputEvent::Kind::Move;
    return true;
}
bool ParseSteer(const Json& e, bool span, InputEvent& ev) {
    const Json& name = e["steer"];
    const Json& toward = e["toward"];
    if (!span || !name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().size() > InputScript::kMaximumAxisName || !toward.is_array() ||
        toward.size() != 2 || !toward[0].is_number() || !toward[1].is_number())
        return false;
    ev.kind = InputEvent::Kind::Steer;
    ev.axis = name.get<std::string>();
    ev.pointer = {toward[0].get<float>(), toward[1].get<float>()};
    double within = 0;
    // A missing "within" leaves 0, which stands for any distance; an explicit 0 is therefore
    // refused, not read as no limit.
    if (e.contains("within") && (!Number(e, "within", within) || !(within > 0) || within > 1e9)) return false;
    ev.within = float(within);
    // Tested after the conversion, because a number such as 1e39 is finite as a double but not as
    // a float.
    return std::isfinite(ev.pointer.x) && std::isfinite(ev.pointer.y);
}

// A finger's "down", "move" or "up" at [x, y], or a "pinch" with an optional "twist". Where
// on the screen is the touch layer's to judge (off it is ignored there), but numbers they
// must be.
bool ParseTouch(const Json& e, InputEvent& ev) {
    ev.kind = InputEvent::Kind::Touch;
    // Looked for before the finger, so an event with both is a pinch and its finger is never read.
    if (e.contains("pinch")) {
        double distance = 0, twist = 0;
        ev.touch.phase = TouchEvent::Phase::Pinch;
        // A missing twist stays 0, but one that is there and is not a number refuses the event.
        if (!Number(e, "pinch", distance) || (e.contains("twist") && !Number(e, "twist", twist))) return false;
        ev.touch.distance = float(distance);
        ev.touch.twist = float(twist);
        return true;
    }
    double finger = 0;
    // A double holds every whole number up to 1e15 exactly, so the finger's number reaches the
    // 64-bit integer unchanged.
    if (!Number(e, "finger", finger) || finger != std::floor(finger) || std::fabs(finger) > 1e15) return false;
    ev.touch.finger = std::int64_t(finger);
    const std::pair<const char*, TouchEvent::Phase> phases[] = {
        {"down", TouchEvent::Phase::Down}, {"move", TouchEvent::Phase::Move}, {"up", TouchEvent::Phase::Up}};
    for (const auto& [key, phase] : phases) {
        const auto it = e.find(key);
        if (it == e.end()) continue;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
        ev.touch.phase = phase;
        ev.touch.at = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return std::isfinite(ev.touch.at.x) && std::isfinite(ev.touch.at.y);
    }
    // A finger with none of the three phases says nothing about what it did.
    return false;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = "an input script is {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript script;
    const Json& events = j["events"];
    // Tested before any event is read, so an overlong script costs no parsing; exactly
    // kMaximumEvents still passes.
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
        // The kind has no default of its own in InputEvent; the braces give it a defined value
        // until a branch below sets it.
        InputEvent ev{};
        // Either key makes a span: an event with "from" alone is refused for want of "to", even if
        // it has an "at". At a single time only `from` is set and `to` stays 0.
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
            // A value that is not a string and a name KeyFromName does not know both end as
            // nothing, and so share one message.
            const auto key = e["key"].is_string() ? KeyFromName(e["key"].get<std::string>()) : std::nullopt;
            if (!key) {
                error = where + "\"key\" needs a key name and \"at\" or a span";
                return std::nullopt;
            }
            ev.kind = span ? InputEvent::Kind::HeldKey : InputEvent::Kind::Key;
            ev.key = *key;
        } else if (e.contains("axis")) {
            double value = 0;
            // The string test must come first, since get_ref throws on a value of another type.
            // The length is counted in bytes.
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
            if (!ParsePointer(e, span, ev)) {
                error = where + "\"pointer\" needs [x, y] and, at a time, nothing (a move), a \"button\", "
                                "\"press\" or \"release\", or over a span a \"hold\"";
                return std::nullopt;
            }
        } else if (e.contains("steer")) {
            if (!ParseSteer(e, span, ev)) {
                error = where + "\"steer\" needs an object's name of at most " + std::to_string(kMaximumAxisName) +
                        " characters, a span, a point \"toward\": [x, z] and, if any, a \"within\" above 0";
                return std::nullopt;
            }
        } else if (e.contains("tap")) {
            const Json& text = e["tap"];
            // The same rule serves the text and the "in" name: a string of 1 to 64 bytes.
            auto name = [](const Json& j) {
                return j.is_string() && !j.get_ref<const std::string&>().empty() &&
                       j.get_ref<const std::string&>().size() <= kMaximumAxisName;
            };
            if (span || !name(text) || (e.contains("in") && !name(e["in"]))) {
                error = where + "\"tap\" needs \"at\" and a text, and \"in\" if any a name, of at most " +
                        std::to_string(kMaximumAxisName) + " characters";
                return std::nullopt;
            }
            ev.kind = InputEvent::Kind::Tap;
            ev.axis = text.get<std::string>();
            // An "in" that is given cannot be empty, so an empty scope comes only from a tap
            // without one.
            if (e.contains("in")) ev.scope = e["in"].get<std::string>();
        } else if (e.contains("finger") || e.contains("pinch")) {
            if (span || !ParseTouch(e, ev)) {
                error = where + "a touch needs \"at\" and a whole \"finger\" with \"down\", \"move\" or \"up\" "
                                "at [x, y], or a number \"pinch\" and perhaps \"twist\"";
                return std::nullopt;
            }
        } else {
            error = where + "needs \"key\", \"axis\", \"pointer\", \"steer\", \"tap\", \"finger\" or \"pinch\"";
            return std::nullopt;
        }
        script.events.push_back(std::move(ev));
    }
    return script;
}

}  // namespace engine
