/*
 * Plays a state machine on a game object: each step advances the current state's clip, fires the
 * events it passes, takes at most one transition and writes the pose. Parameter values sit in
 * _values, index for index with the controller's parameter list, and the transition conditions
 * read them there. Binding to the controller happens on demand, in a step or a reporting parameter
 * lookup, and starts the machine afresh. Until then the getters answer from the controller's
 * defaults.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Host.h"

namespace engine {

namespace {
// CurrentState returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
// A step longer than this many loops of a clip fires the events of the last ones only.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

void Animator::Declare(Declaration<Animator>& d) {
    d.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .State("state", [](const Animator& a) { return Json(a.CurrentState()); })
        .State("stateTime", [](const Animator& a) { return Json(a._time); })
        .State("parameters", [](const Animator& a) {
            Json out = Json::object();
            if (!a.controller) return out;
            const auto& ps = a.controller->Parameters();
            for (std::size_t i = 0; i < ps.size(); ++i) {
                switch (ps[i].type) {
                    case ParameterType::Float: out[ps[i].name] = a.Number(int(i)); break;
                    case ParameterType::Int: out[ps[i].name] = a.Int(int(i)); break;
                    default: out[ps[i].name] = a.Flag(int(i), ps[i].type); break;
                }
            }
            return out;
        })
        .Operation("SetTrigger", &Animator::SetTriggerNamed)
        .Operation("ResetTrigger", &Animator::ResetTriggerNamed);
}

void Animator::OnCreate() {
    // The system keeps a plain pointer to this animator, which is why OnDestroy must take it out
    // again.
    if (AnimationSystem* system = AnimationSystem::Of(GetHost())) system->Register(*this);
}

void Animator::OnDestroy() {
    if (AnimationSystem* system = AnimationSystem::Of(GetHost())) system->Unregister(*this);
}

// ---- parameters ----------------------------------------------------------------------------

bool Animator::EnsureBound() {
    if (Bound()) return true;
    _bound = controller.Get();
    // Nothing carries over from an earlier state machine: values, state and time all start again.
    // Without a controller the state stays -1 and false is returned.
    _values.clear();
    _state = -1;
    if (!_bound) return false;
    // A trigger starts unset even if its default flag is true; only a Bool takes that default.
    for (const AnimatorParameter& p : _bound->Parameters())
        _values.push_back(Value{p.defaultNumber, p.defaultInteger, p.defaultFlag && p.type == ParameterType::Bool});
    _state = _bound->DefaultState();
    // The state is only chosen here, because a mere parameter lookup can lead to this point. Step
    // enters it later, which reads the entry values and runs the behaviours.
    _entered = false;
    _freshEntry = true;
    _time = 0;
    return true;
}

// Neither binds nor logs, so it can be const; -1 means there is no controller or no such
// parameter.
int Animator::FindQuiet(std::string_view name) const {
    return controller ? controller->FindParameter(StringToHash(name), name) : -1;
}

int Animator::FindQuiet(int id) const { return controller ? controller->FindParameter(id) : -1; }

int Animator::Find(std::string_view name) {
    // Binding comes first so that _values has its entries when the caller uses the index, and a
    // value set before the first step isn't cleared by that step.
    EnsureBound();
    const int i = FindQuiet(name);
    if (i < 0) ReportMissing(StringToHash(name), name);
    return i;
}

int Animator::Find(int id) {
    EnsureBound();
    const int i = FindQuiet(id);
    if (i < 0) ReportMissing(id, {});
    return i;
}

void Animator::ReportMissing(int id, std::string_view name) {
    // One line per id and animator. A name is remembered by its hash, so asking again by that hash
    // as an id stays silent.
    if (std::find(_reported.begin(), _reported.end(), id) != _reported.end()) return;
    _reported.push_back(id);
    const std::string what = name.empty() ? "id " + std::to_string(id) : "\"" + std::string(name) + "\"";
    if (!controller) GetLog().Line(GetHost().Describe(*this) + ": no state machine; parameter " + what + " ignored");
    else GetLog().Line(GetHost().Describe(*this) + ": state machine \"" + controller->Name() + "\" has no parameter " + what);
}

// Turns an index into its parameter, or null for a failed lookup (-1) or a type of the other
// group. An index of 0 or more needs a controller to be set.
const AnimatorParameter* Animator::Parameter(int index, ParameterType type) const {
    if (index < 0) return nullptr;
    const AnimatorParameter& p = controller->Parameters()[std::size_t(index)];
    const bool numeric = type == ParameterType::Float || type == ParameterType::Int;
    const bool pNumeric = p.type == ParameterType::Float || p.type == ParameterType::Int;
    // Bool and trigger share their flag; float and int convert, as callers expect.
    if (numeric != pNumeric) return nullptr;
    return &p;
}

// Like the other setters, writes into _values without binding, so the index should come from Find,
// which binds first.
void Animator::SetFlag(int index, bool value, ParameterType type) {
    if (!Parameter(index, type)) return;
    _values[std::size_t(index)].flag = value;
}

void Animator::SetNumber(int index, float value) {
    const AnimatorParameter* p = Parameter(index, ParameterType::Float);
    if (!p) return;
    Value& v = _values[std::size_t(index)];
    // Stored in the parameter's declared type, so 2.9 set on an Int parameter becomes 2.
    if (p->type == ParameterType::Int) v.integer = int(value);
    else v.number = value;
}

void Animator::SetInt(int index, int value) {
    const AnimatorParameter* p = Parameter(index, ParameterType::Int);
    if (!p) return;
    Value& v = _values[std::size_t(index)];
    if (p->type == ParameterType::Float) v.number = float(value);
    else v.integer = value;
}

bool Animator::Flag(int index, ParameterType type) const {
    const AnimatorParameter* p = Parameter(index, type);
    if (!p) return false;
    // Before binding, a trigger reads as unset and a Bool as its default.
    return Bound() ? _values[std::size_t(index)].flag : p->type == ParameterType::Bool && p->defaultFlag;
}

float Animator::Number(int index) const {
    const AnimatorParameter* p = Parameter(index, ParameterType::Float);
    if (!p) return 0;
    // Number and Int pass the call to each other by declared type. Each forwards only what the
    // other answers itself, so the calls can't go round in circles.
    if (p->type == ParameterType::Int) return float(Int(index));
    return Bound() ? _values[std::size_t(index)].number : p->defaultNumber;
}

int Animator::Int(int index) const {
    const AnimatorParameter* p = Parameter(index, ParameterType::Int);
    if (!p) return 0;
    if (p->type == ParameterType::Float) return int(Number(index));
    return Bound() ? _values[std::size_t(index)].integer : p->defaultInteger;
}

const std::string& Animator::CurrentState() const {
    if (!controller) return kNoState;
    const int s = Bound() ? _state : controller->DefaultState();
    return controller->States()[std::size_t(s)].name;
}

float Animator::NormalizedTime() const {
    if (!Bound()) return 0;
    const AnimatorState& s = _bound->States()[std::size_t(_state)];
    // A state without a clip, or with one of no length, counts as finished, so an exit time of up
    // to 1 is met at once.
    if (s.clip < 0) return 1;
    const float length = _bound->Clips()[std::size_t(s.clip)].length;
    // Not wrapped for looping clips: 5 seconds into a 2 second loop gives 2.5.
    return length > 0 ? _time / length : 1;
}

// ---- stepping ------------------------------------------------------------------------------

void Animator::Step(float deltaTime) {
    if (!EnsureBound()) return;
    // The first step after binding enters the default state before any time passes, so its events
    // at 0 can still fire in Advance.
    if (!_entered) Enter(_state);
    Advance(deltaTime);
    if (!Bound()) return;  // an event changed the state machine
    TryTransitions();
    // Comes after the transitions, so a newly entered state shows its pose at time 0 in this same
    // step; its events wait for the next one.
    ApplyPose();
}

void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _freshEntry = true;
    _entered = true;
    // _targets and _entryValues run parallel to the clip's curves, and ApplyPose relies on the
    // matching indices.
    _targets.clear();
    _entryValues.clear();
    const AnimatorState& s = _bound->States()[std::size_t(state)];
    if (s.clip >= 0) {
        for (const AnimationCurve& curve : _bound->Clips()[std::size_t(s.clip)].curves) {
            GameObject* target = ResolvePath(curve.path);
            // A path that leads nowhere still adds an empty reference, or the later curves would
            // drive the wrong objects.
            _targets.push_back(target ? target->Ref() : ObjectRef());
            // Read before the new state writes anything, so keys taken from the current value
            // start where the object is now.
            _entryValues.push_back(target ? Read(*target, curve.property) : glm::vec4(0));
        }
    }
    for (const auto& behaviour : s.behaviours) GetHost().Guard(*this, "state behaviour", [&] { behaviour->OnStateEnter(*this); });
}

void Animator::Advance(float deltaTime) {
    const AnimatorState& s = _bound->States()[std::size_t(_state)];
    const float from = _time;
    // Cleared as it is read, so only the first advance after entry includes events exactly at the
    // starting time.
    const bool fresh = std::exchange(_freshEntry, false);
    _time += std::max(0.0f, deltaTime) * speed * s.speed;
    if (s.clip >= 0) FireEvents(_bound->Clips()[std::size_t(s.clip)], from, _time, fresh);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool fromEntry) {
    if (clip.events.empty()) return;
    // An event fires when the time passes it: from < t <= to, and events at 0 fire on the
    // first step after entry.
    auto passes = [&](float t) { return (from < t || (fromEntry && t == from)) && t <= to; };
    if (!clip.loop) {
        // Times past the end need no special case: once from has passed an event's time, it can't
        // fire again in this state.
        for (const AnimationEvent& e : clip.events)
            if (passes(e.time)) CallOperation(e);
        return;
    }
    // Tests each loop the step touches. With length 2, going from 1.5 to 4.5 covers loops 0 to 2,
    // and an event at 0.5 fires at 2.5 and 4.5. The length of a looping clip must be above zero,
    // as it is a divisor here and in ApplyPose.
    const int last = int(std::floor(to / clip.length));
    const int first = std::max(int(std::floor(from / clip.length)), last - kMaxLoopsPerStep);
    for (int loop = first; loop <= last; ++loop)
        for (const AnimationEvent& e : clip.events)
            if (passes(float(loop) * clip.length + e.time)) CallOperation(e);
}

void Animator::CallOperation(const AnimationEvent& event) {
    GameObject& self = Object();
    bool received = false;
    // The count is read again on each pass, since an operation called here may change the
    // component list.
    for (std::size_t i = 0; i < self.ComponentCount(); ++i) {
        Component& c = self.ComponentAt(i);
        const OperationInfo* op = c.Type().FindOperation(event.operation);
        if (!op) continue;
        // Set before the argument is bound, so a bad argument gets its own log line and not the
        // one about a missing receiver.
        received = true;
        std::string error;
        OperationInfo::Call call = op->bind(event.argument.is_null() ? nullptr : &event.argument,
                                            detail::NoReferences(), error);
        if (!call) {
            GetLog().Line(GetHost().Describe(c) + ": animation event " + event.operation + ": " + error);
            continue;
        }
        GetHost().Guard(c, "animation event", [&] { call(c); });
    }
    if (received) return;
    // A missing receiver is logged once per operation name, or a looping clip would repeat the
    // line on every round.
    if (std::find(_reportedOperations.begin(), _reportedOperations.end(), event.operation) != _reportedOperations.end()) return;
    _reportedOperations.push_back(event.operation);
    GetLog().Line(GetHost().Describe(*this) + ": animation event \"" + event.operation + "\" has no receiver on the object");
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // The exit time counts in clip lengths: 0.75 of a 2 second clip is reached at 1.5 seconds. In
    // a looping state it stays reached in later rounds.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    // All conditions must hold; with none, the exit time alone decides, and with neither the
    // transition is taken at once.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = _values[std::size_t(c.parameter)];
        const ParameterType type = _bound->Parameters()[std::size_t(c.parameter)].type;
        const float x = type == ParameterType::Int ? float(v.integer) : v.number;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.flag; break;
            case ConditionMode::IfNot: ok = !v.flag; break;
            case ConditionMode::Greater: ok = x > c.threshold; break;
            case ConditionMode::Less: ok = x < c.threshold; break;
            case ConditionMode::Equals: ok = x == c.threshold; break;
            case ConditionMode::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    // Transitions from any state come first, then the current state's own, in file order.
    // One transition at most per step, so a ring of true conditions cannot spin.
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : _bound->Transitions()) {
            // A transition from any state skips the state already current, or it would restart
            // that state on every step while its conditions hold. A state's own transition may
            // lead back to itself.
            const bool applies = pass == 0 ? t.from == AnimatorTransition::kAnyState && t.to != _state : t.from == _state;
            if (applies && Holds(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    // Only the triggers of the chosen transition are used up; others stay set for a later step.
    // This comes before Enter, so a behaviour that sets the trigger again on entry isn't undone.
    for (const AnimatorCondition& c : chosen->conditions)
        if (_bound->Parameters()[std::size_t(c.parameter)].type == ParameterType::Trigger)
            _values[std::size_t(c.parameter)].flag = false;
    Enter(chosen->to);
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState& s = _bound->States()[std::size_t(_state)];
    if (s.clip < 0) return;
    const AnimationClip& clip = _bound->Clips()[std::size_t(s.clip)];
    // At time 4.5 a looping clip of length 2 is sampled at 0.5, while one that doesn't loop holds
    // its end.
    const float t = clip.loop ? std::fmod(_time, clip.length) : std::min(_time, clip.length);
    // Curves whose target was not found or no longer exists are skipped, and the rest still play.
    for (std::size_t i = 0; i < clip.curves.size() && i < _targets.size(); ++i)
        if (GameObject* target = _targets[i].Get())
            Write(*target, clip.curves[i].property, clip.curves[i].Sample(t, _entryValues[i]));
}

// Walks down one child name at a time: "Arm/Hand" looks for Arm, then for Hand under it. An empty
// path gives the animator's own object, the first child of a matching name wins, and a missing
// name gives null.
GameObject* Animator::ResolvePath(const std::string& path) const {
    GameObject* o = &Object();
    std::size_t start = 0;
    while (o && start < path.size()) {
        // The last name has no '/' after it, so the failed find is cut back to the path's length.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = std::string_view(path).substr(start, end - start);
        GameObject* next = nullptr;
        for (std::size_t i = 0; i < o->ChildCount() && !next; ++i)
            if (o->Child(i).Name() == name) next = &o->Child(i);
        o = next;
        start = end + 1;
    }
    return o;
}

// The layout of the vec4 has to match what Write expects, with w last for rotations.
glm::vec4 Animator::Read(const GameObject& target, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position: return glm::vec4(target.LocalPosition(), 0);
        case AnimatedProperty::Scale: return glm::vec4(target.LocalScale(), 0);
        case AnimatedProperty::Rotation: {
            const glm::quat q = target.LocalRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case AnimatedProperty::Alpha:
            for (std::size_t i = 0; i < target.ComponentCount(); ++i)
                if (auto* a = dynamic_cast<AlphaTarget*>(&target.ComponentAt(i))) return {a->Alpha(), 0, 0, 0};
            // Without an alpha target the object counts as fully opaque.
            return {1, 0, 0, 0};
    }
    return {};
}

void Animator::Write(GameObject& target, AnimatedProperty property, const glm::vec4& v) {
    switch (property) {
        case AnimatedProperty::Position: target.SetLocalPosition(glm::vec3(v)); break;
        case AnimatedProperty::Scale: target.SetLocalScale(glm::vec3(v)); break;
        case AnimatedProperty::Rotation: target.SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z)); break;
        case AnimatedProperty::Alpha:
            // Sets every alpha target on the object, whereas Read takes its value from the first
            // one.
            for (std::size_t i = 0; i < target.ComponentCount(); ++i)
                if (auto* a = dynamic_cast<AlphaTarget*>(&target.ComponentAt(i))) a->SetAlpha(v.x);
            break;
    }
}

}  // namespace engine
