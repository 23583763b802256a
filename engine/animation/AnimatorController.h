#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviour.h"

namespace engine {

enum class ParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    ParameterType type = ParameterType::Bool;
    float defaultNumber = 0;  // float parameters
    int defaultInteger = 0;   // int parameters
    bool defaultFlag = false; // bool parameters
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a transition. Bool: If / IfNot. Float: Greater / Less than threshold. Int:
// all four comparisons. Trigger: If (set), and the transition that fires resets it.
struct AnimatorCondition {
    int parameter = 0;  // index into the parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the clips, -1 for a state without animation
    float speed = 1;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or any state
    int to = 0;
    // With an exit time the transition waits until the state's normalised time (lengths of
    // its clip since entry) reaches it; with none it is tested on conditions alone.
    bool hasExitTime = false;
    float exitTime = 1;
    std::vector<AnimatorCondition> conditions;
};

class StateBehaviourTypes;

// A state machine as read from assets/animations/NAME.json (see the folder's README). Read
// once and shared, read-only, by every animator that names it.
class AnimatorController {
public:
    // Builds a state machine from its file's JSON; null with error set ("where: what").
    static std::shared_ptr<AnimatorController> Parse(std::string name, const Json& j, const StateBehaviourTypes& types,
                                                     std::string& error);

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }

    // Index of the parameter with this id (and name, when one is given), or -1.
    int FindParameter(int id, std::string_view name = {}) const;
    int FindState(std::string_view name) const;

private:
    friend class ControllerReader;
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

}  // namespace engine
