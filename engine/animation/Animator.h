#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Declaration.h"

namespace engine {

// Plays a state machine on its object: keeps the parameter values, the current state and
// its time, follows transitions, runs the states' enter behaviours and the clips' events,
// and writes the clips' keyframed properties. The animation system steps every animator
// once a frame, after the per-frame steps, so parameters set in a frame count in that frame.
//
// Parameters are reached by name or by id (StringToHash of the name, computed once by the
// caller). A name or id the state machine does not have changes nothing and gives one log
// line per animator and parameter.
class Animator : public Component {
    HOMESTEAD_COMPONENT(Animator)
public:
    static void Declare(Declaration<Animator>& d);

    // The numeric id of a parameter name (32-bit FNV-1a).
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= std::uint8_t(c);
            h *= 16777619u;
        }
        return int(h);
    }

    AssetRef<AnimatorController> controller;  // scene data: the name of a file in assets/animations
    float speed = 1;                          // scene data: multiplies the passing of time

    void SetBool(std::string_view name, bool value) { SetFlag(Find(name), value, ParameterType::Bool); }
    void SetBool(int id, bool value) { SetFlag(Find(id), value, ParameterType::Bool); }
    bool GetBool(std::string_view name) const { return Flag(FindQuiet(name), ParameterType::Bool); }
    bool GetBool(int id) const { return Flag(FindQuiet(id), ParameterType::Bool); }
    void SetFloat(std::string_view name, float value) { SetNumber(Find(name), value); }
    void SetFloat(int id, float value) { SetNumber(Find(id), value); }
    float GetFloat(std::string_view name) const { return Number(FindQuiet(name)); }
    float GetFloat(int id) const { return Number(FindQuiet(id)); }
    void SetInteger(std::string_view name, int value) { SetInt(Find(name), value); }
    void SetInteger(int id, int value) { SetInt(Find(id), value); }
    int GetInteger(std::string_view name) const { return Int(FindQuiet(name)); }
    int GetInteger(int id) const { return Int(FindQuiet(id)); }
    // A trigger stays set until a transition that tests it fires (or it is reset).
    void SetTrigger(std::string_view name) { SetFlag(Find(name), true, ParameterType::Trigger); }
    void SetTrigger(int id) { SetFlag(Find(id), true, ParameterType::Trigger); }
    void ResetTrigger(std::string_view name) { SetFlag(Find(name), false, ParameterType::Trigger); }
    void ResetTrigger(int id) { SetFlag(Find(id), false, ParameterType::Trigger); }
    bool IsTriggerSet(std::string_view name) const { return Flag(FindQuiet(name), ParameterType::Trigger); }
    bool HasParameter(std::string_view name) const { return FindQuiet(name) >= 0; }
    // The same as named operations, for bindings in scene data (a button that fires a trigger).
    void SetTriggerNamed(std::string name) { SetTrigger(std::string_view(name)); }
    void ResetTriggerNamed(std::string name) { ResetTrigger(std::string_view(name)); }

    // The current state ("" before a state machine is bound) and its time since entry, in
    // lengths of its clip.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    float NormalizedTime() const;

    // One animation step of deltaTime seconds; the animation system calls it once a frame.
    void Step(float deltaTime);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false;
    };

    // Index of a parameter, or -1 after one log line (once per animator and parameter).
    int Find(std::string_view name);
    int Find(int id);
    int FindQuiet(std::string_view name) const;
    int FindQuiet(int id) const;
    void ReportMissing(int id, std::string_view name);
    bool Bound() const { return _bound && _bound == controller.Get(); }
    // Takes the state machine named by the field: defaults for every parameter, the default
    // state waiting to be entered at the next step.
    bool EnsureBound();

    void SetFlag(int index, bool value, ParameterType type);
    void SetNumber(int index, float value);
    void SetInt(int index, int value);
    bool Flag(int index, ParameterType type) const;
    float Number(int index) const;
    int Int(int index) const;
    const AnimatorParameter* Parameter(int index, ParameterType type) const;

    void Enter(int state);
    void Advance(float deltaTime);
    void FireEvents(const AnimationClip& clip, float from, float to, bool fromEntry);
    void CallOperation(const AnimationEvent& event);
    bool TryTransitions();
    bool Holds(const AnimatorTransition& t) const;
    void ApplyPose();
    GameObject* ResolvePath(const std::string& path) const;
    static glm::vec4 Read(const GameObject& target, AnimatedProperty property);
    static void Write(GameObject& target, AnimatedProperty property, const glm::vec4& value);

    const AnimatorController* _bound = nullptr;
    std::vector<Value> _values;
    int _state = -1;
    bool _entered = false;     // the current state's enter behaviours have run
    bool _freshEntry = true;   // no time has passed in the current state yet
    float _time = 0;           // seconds since the current state was entered (scaled)
    std::vector<ObjectRef> _targets;      // per curve of the current clip
    std::vector<glm::vec4> _entryValues;  // per curve: the value when the state was entered
    std::vector<int> _reported;           // ids already reported as missing
    std::vector<std::string> _reportedOperations;
};

}  // namespace engine
