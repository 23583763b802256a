/*
 * Turns the JSON of a state machine into an AnimatorController, refusing the whole file at the
 * first mistake. Parse makes an empty controller, and a ControllerReader fills its lists in an
 * order that lets names become indices: parameters and clips, then states, which look up clips,
 * then transitions, which look up states and parameters. A failed check throws a Malformed with
 * the place and the reason, and Parse hands that text back with a null result, so a half-filled
 * controller never leaves it.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviourTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {

// Thrown inside the reader with the place already in the text; caught in Parse.
struct Malformed {
    std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    // An empty place means the top level of the file, so the message stands alone; otherwise it
    // reads like "states[2].speed: must not be negative".
    throw Malformed{where.empty() ? what : where + ": " + what};
}

// Refusing unknown keys makes a misspelt optional key an error instead of a default that silently
// stays. It also proves that j is an object, which the lookups by key after each call rely on.
void CheckKeys(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
    if (!j.is_object()) Fail(where, "expected an object, got " + JsonKind(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) Fail(where, "unknown key \"" + it.key() + "\"");
    }
}

// The pointer goes into j and lives no longer than it. A key written with the value null still
// gives a pointer, so it is checked like any other value and refused, not treated as absent.
const Json* Optional(const Json& j, const char* key) { return j.contains(key) ? &j[key] : nullptr; }

std::string Text(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        Fail(where, std::string("\"") + key + "\" must be a non-empty text");
    return j[key].get<std::string>();
}

float Number(const Json& j, const std::string& where) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) Fail(where, "expected a number, got " + JsonKind(j));
    return j.get<float>();
}

bool Flag(const Json& j, const std::string& where) {
    if (!j.is_boolean()) Fail(where, "expected true or false, got " + JsonKind(j));
    return j.get<bool>();
}

// An absent key gives a shared empty array, static because the result is a reference, so the
// caller's loop simply runs zero times. A key that is present with another kind of value is still
// an error.
const Json& Array(const Json& j, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) Fail(where, std::string("\"") + key + "\" must be an array");
    return j[key];
}

// ReadFloats reports trouble as text, which becomes the exception used here. Components from n
// upwards stay 0.
glm::vec4 Floats(const Json& j, int n, const std::string& where) {
    float v[4] = {0, 0, 0, 0};
    if (auto e = ReadFloats(j, v, n); !e.empty()) Fail(where, e);
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

// Holds only references, so the controller and the type table must outlive it; Parse uses it as a
// temporary within one statement. It is a friend of AnimatorController because it fills the
// private lists directly.
class ControllerReader {
public:
    ControllerReader(AnimatorController& c, const StateBehaviourTypes& types) : _c(c), _types(types) {}

    void Read(const Json& j) {
        CheckKeys(j, "", {"parameters", "clips", "states", "defaultState", "transitions"});
        const Json& parameters = Array(j, "parameters", "");
        for (std::size_t i = 0; i < parameters.size(); ++i) ReadParameter(parameters[i], At("parameters", i));
        if (const Json* clips = Optional(j, "clips")) {
            if (!clips->is_object()) Fail("clips", "expected an object of clips by name");
            for (auto it = clips->begin(); it != clips->end(); ++it) ReadClip(it.key(), it.value(), "clips." + it.key());
        }
        const Json& states = Array(j, "states", "");
        // At least one state must exist, or the default state's index 0 would point at nothing.
        if (states.empty()) Fail("states", "a state machine needs at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], At("states", i));
        // Looked up only now because StateIndex searches the states read so far. Without the key
        // the index stays 0, the first state in the file.
        if (j.contains("defaultState")) {
            _c._defaultState = StateIndex(Text(j, "defaultState", ""), "defaultState");
        }
        const Json& transitions = Array(j, "transitions", "");
        for (std::size_t i = 0; i < transitions.size(); ++i) ReadTransition(transitions[i], At("transitions", i));
    }

private:
    static std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

    void ReadParameter(const Json& j, const std::string& where) {
        CheckKeys(j, where, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = Text(j, "name", where);
        p.id = Animator::StringToHash(p.name);
        // Ids must differ as well as names, since a search by id alone returns the first match and
        // would never reach the second parameter. The name is compared first because equal names
        // also have equal ids, and the repeated name is the clearer message.
        for (const auto& other : _c._parameters) {
            if (other.name == p.name) Fail(where, "a second parameter \"" + p.name + "\"");
            if (other.id == p.id) Fail(where, "\"" + p.name + "\" has the id of \"" + other.name + "\"; rename one");
        }
        const std::string type = Text(j, "type", where);
        const Json* d = Optional(j, "default");
        if (type == "bool") {
            p.type = ParameterType::Bool;
            if (d) p.defaultFlag = Flag(*d, where + ".default");
        } else if (type == "float") {
            p.type = ParameterType::Float;
            if (d) p.defaultNumber = Number(*d, where + ".default");
        } else if (type == "int") {
            p.type = ParameterType::Int;
            // Tested before the conversion, because get<int> would take 2.5 and cut it to 2.
            if (d && !d->is_number_integer()) Fail(where + ".default", "expected a whole number");
            if (d) p.defaultInteger = d->get<int>();
        } else if (type == "trigger") {
            p.type = ParameterType::Trigger;
            if (d) Fail(where, "a trigger has no default");
        } else {
            Fail(where, "type \"" + type + "\" is not bool, float, int or trigger");
        }
        _c._parameters.push_back(std::move(p));
    }

    void ReadClip(const std::string& name, const Json& j, const std::string& where) {
        CheckKeys(j, where, {"length", "loop", "curves", "events"});
        AnimationClip clip;
        clip.name = name;
        if (!j.contains("length")) Fail(where, "a clip needs a \"length\"");
        clip.length = Number(j["length"], where + ".length");
        if (clip.length < 0) Fail(where + ".length", "must not be negative");
        if (const Json* loop = Optional(j, "loop")) clip.loop = Flag(*loop, where + ".loop");
        // A clip that plays once may have length 0, but a loop needs a period above 0 to repeat.
        if (clip.loop && clip.length <= 0) Fail(where, "a looping clip needs a length above 0");
        const Json& curves = Array(j, "curves", where);
        for (std::size_t i = 0; i < curves.size(); ++i) clip.curves.push_back(ReadCurve(curves[i], At(where + ".curves", i)));
        const Json& events = Array(j, "events", where);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = At(where + ".events", i);
            CheckKeys(events[i], at, {"time", "operation", "argument"});
            AnimationEvent e;
            // Needs the clip's length, so that is read first. In a clip of length 1.5 an event
            // without a time lands at 1.5; both ends count as inside, so 0 and 1.5 pass and 1.6 is
            // refused.
            e.time = events[i].contains("time") ? Number(events[i]["time"], at + ".time") : clip.length;
            if (e.time < 0 || e.time > clip.length) Fail(at, "time must lie within the clip");
            e.operation = Text(events[i], "operation", at);
            if (events[i].contains("argument")) e.argument = events[i]["argument"];
            clip.events.push_back(std::move(e));
        }
        _c._clips.push_back(std::move(clip));
    }

    AnimationCurve ReadCurve(const Json& j, const std::string& where) {
        CheckKeys(j, where, {"path", "property", "keys"});
        AnimationCurve curve;
        // Not read through Text, which would refuse an empty path; here one is accepted.
        if (j.contains("path")) {
            if (!j["path"].is_string()) Fail(where + ".path", "expected a text");
            curve.path = j["path"].get<std::string>();
        }
        const std::string property = Text(j, "property", where);
        // How many numbers a key's value holds: three in an array, or a single plain number for
        // alpha.
        int n = 3;
        if (property == "position") curve.property = AnimatedProperty::Position;
        else if (property == "rotation") curve.property = AnimatedProperty::Rotation;
        else if (property == "scale") curve.property = AnimatedProperty::Scale;
        else if (property == "alpha") curve.property = AnimatedProperty::Alpha, n = 1;
        else Fail(where, "property \"" + property + "\" is not position, rotation, scale or alpha");
        const Json& keys = Array(j, "keys", where);
        if (keys.empty()) Fail(where, "a curve needs keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = At(where + ".keys", i);
            CheckKeys(keys[i], at, {"time", "value"});
            AnimationKey k;
            if (!keys[i].contains("time") || !keys[i].contains("value")) Fail(at, "a key needs \"time\" and \"value\"");
            k.time = Number(keys[i]["time"], at + ".time");
            // Equal times pass, so two keys at 0.5 may make a jump; a key at 0.4 after one at 0.5
            // is refused.
            if (!curve.keys.empty() && k.time < curve.keys.back().time) Fail(at, "keys must be in time order");
            const Json& v = keys[i]["value"];
            // The text "current" sets the flag and leaves k.value at its default. It is tested
            // before n, so it works for alpha as well as for the three-part properties.
            if (v.is_string() && v.get<std::string>() == "current") {
                k.fromCurrent = true;
            } else if (n == 1) {
                k.value.x = Number(v, at + ".value");
            } else {
                k.value = Floats(v, 3, at + ".value");
                // Converted once at load, so a rotation key holds a quaternion in the order x, y,
                // z, w: angles 0, 0, 0 become 0, 0, 0, 1. Code that rebuilds the quaternion must
                // mind the order, as glm's constructor takes w first by default.
                if (curve.property == AnimatedProperty::Rotation) {  // Euler degrees in the file
                    const glm::quat q = EulerDegrees(glm::vec3(k.value));
                    k.value = {q.x, q.y, q.z, q.w};
                }
            }
            curve.keys.push_back(k);
        }
        return curve;
    }

    void ReadState(const Json& j, const std::string& where) {
        CheckKeys(j, where, {"name", "clip", "speed", "behaviours"});
        AnimatorState s;
        s.name = Text(j, "name", where);
        // ReadTransition turns "*" into kAnyState before it looks at names, so a state called that
        // could never be the start of its own transitions.
        if (s.name == "*") Fail(where, "\"*\" stands for any state and cannot name one");
        if (_c.FindState(s.name) >= 0) Fail(where, "a second state \"" + s.name + "\"");
        if (j.contains("clip")) {
            const std::string clip = Text(j, "clip", where);
            // The search ends at the first match, as s.clip is then no longer negative. A state
            // without a "clip" key skips this and keeps -1.
            for (std::size_t i = 0; i < _c._clips.size() && s.clip < 0; ++i)
                if (_c._clips[i].name == clip) s.clip = int(i);
            if (s.clip < 0) Fail(where, "no clip \"" + clip + "\"");
        }
        if (j.contains("speed")) s.speed = Number(j["speed"], where + ".speed");
        if (s.speed < 0) Fail(where + ".speed", "must not be negative");
        const Json& behaviours = Array(j, "behaviours", where);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            const std::string at = At(where + ".behaviours", i);
            CheckKeys(behaviours[i], at, {"type", "fields"});
            const std::string type = Text(behaviours[i], "type", at);
            std::unique_ptr<StateBehaviour> b = _types.Create(type);
            if (!b) Fail(at, "no state behaviour type \"" + type + "\"");
            // Read runs even when "fields" is absent, with an empty object, so the behaviour's own
            // checks still apply.
            const Json fields = behaviours[i].contains("fields") ? behaviours[i]["fields"] : Json::object();
            if (auto e = b->Read(fields); !e.empty()) Fail(at, e);
            // Ownership passes from the unique_ptr to the shared_ptr in the state's list, which
            // keeps the file's order.
            s.behaviours.push_back(std::move(b));
        }
        _c._states.push_back(std::move(s));
    }

    void ReadTransition(const Json& j, const std::string& where) {
        CheckKeys(j, where, {"from", "to", "exitTime", "conditions"});
        AnimatorTransition t;
        const std::string from = Text(j, "from", where);
        t.from = from == "*" ? AnimatorTransition::kAnyState : StateIndex(from, where + ".from");
        t.to = StateIndex(Text(j, "to", where), where + ".to");
        if (j.contains("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = Number(j["exitTime"], where + ".exitTime");
            // No upper limit is checked, because the time counts clip lengths since entry: 2.5
            // lies halfway through the third pass of a loop.
            if (t.exitTime < 0) Fail(where + ".exitTime", "must not be negative");
        }
        const Json& conditions = Array(j, "conditions", where);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            t.conditions.push_back(ReadCondition(conditions[i], At(where + ".conditions", i)));
        // Without either the transition would fire at every step.
        if (!t.hasExitTime && t.conditions.empty()) Fail(where, "a transition needs conditions or an exit time");
        _c._transitions.push_back(std::move(t));
    }

    AnimatorCondition ReadCondition(const Json& j, const std::string& where) {
        CheckKeys(j, where, {"parameter", "mode", "value"});
        AnimatorCondition c;
        const std::string name = Text(j, "parameter", where);
        // The stored index stays right because the parameter list is complete before the first
        // transition is read.
        c.parameter = _c.FindParameter(Animator::StringToHash(name), name);
        if (c.parameter < 0) Fail(where, "no parameter \"" + name + "\"");
        const ParameterType type = _c._parameters[c.parameter].type;
        // The default "if" suits bools and triggers. A condition on a float or int must name its
        // mode, since "if" is refused for them below.
        const std::string mode = j.contains("mode") ? Text(j, "mode", where) : "if";
        struct Mode {
            const char* name;
            ConditionMode mode;
            bool needsValue;
        };
        static constexpr Mode kModes[] = {{"if", ConditionMode::If, false},          {"ifNot", ConditionMode::IfNot, false},
                                          {"greater", ConditionMode::Greater, true}, {"less", ConditionMode::Less, true},
                                          {"equals", ConditionMode::Equals, true},   {"notEqual", ConditionMode::NotEqual, true}};
        const Mode* found = nullptr;
        for (const Mode& m : kModes)
            if (mode == m.name) found = &m;
        if (!found) Fail(where, "mode \"" + mode + "\" is not if, ifNot, greater, less, equals or notEqual");
        c.mode = found->mode;
        // The last branch is Int, which takes the four modes that need a value. So "equals" passes
        // for an int but not for a float, and "ifNot" passes for a bool but not for a trigger.
        const bool allowed = type == ParameterType::Bool      ? !found->needsValue
                             : type == ParameterType::Trigger ? c.mode == ConditionMode::If
                             : type == ParameterType::Float   ? (c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less)
                                                              : found->needsValue;
        if (!allowed) Fail(where, "mode \"" + mode + "\" does not apply to parameter \"" + name + "\"");
        if (found->needsValue) {
            if (!j.contains("value")) Fail(where, "mode \"" + mode + "\" needs a \"value\"");
            if (type == ParameterType::Int && !j["value"].is_number_integer()) Fail(where + ".value", "expected a whole number");
            c.threshold = Number(j["value"], where + ".value");
        } else if (j.contains("value")) {
            Fail(where, "mode \"" + mode + "\" takes no \"value\"");
        }
        return c;
    }

    // The -1 of a failed search must not get through: in a transition's from it equals kAnyState,
    // so a misspelt name would quietly mean every state.
    int StateIndex(const std::string& name, const std::string& where) const {
        const int i = _c.FindState(name);
        if (i < 0) Fail(where, "no state \"" + name + "\"");
        return i;
    }

    AnimatorController& _c;
    const StateBehaviourTypes& _types;
};

// The returned pointer tells the outcome, since error is left untouched on success. On failure the
// partly filled controller is freed as c goes out of scope.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string name, const Json& j,
                                                              const StateBehaviourTypes& types, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->_name = std::move(name);
    try {
        ControllerReader(*c, types).Read(j);
    } catch (const Malformed& m) {
        error = m.text;
        return nullptr;
    } catch (const Json::exception& e) {  // a number too large for its type, and the like
        error = e.what();
        return nullptr;
    }
    return c;
}

// With an empty name the id alone decides, which is enough because ReadParameter lets no two
// parameters share one. With a name both must match, so an unknown name that happens to hash to a
// known id gives -1 instead of the wrong parameter.
int AnimatorController::FindParameter(int id, std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].id == id && (name.empty() || _parameters[i].name == name)) return int(i);
    return -1;
}

// The first match is the only one, as ReadState refuses repeated names. It refuses empty names
// too, so an empty text gives -1.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
