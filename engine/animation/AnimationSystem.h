#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviourTypes.h"
#include "engine/scene/Host.h"
#include "engine/scene/System.h"

namespace engine {

class Animator;
class Log;

// The host's animation service: reads state machines from assets/animations on first use
// (once: a faulty file is reported once and stays unusable), knows the state behaviour
// types, and steps every live animator once a frame, in creation order.
class AnimationSystem : public System {
public:
    AnimationSystem(std::filesystem::path animationsDir, Log& log) : _dir(std::move(animationsDir)), _log(log) {}

    static AnimationSystem* Of(const Host& host) { return host.FindSystem<AnimationSystem>(); }

    StateBehaviourTypes& Behaviours() { return _behaviours; }
    // The state machine of assets/animations/NAME.json, or null after one log line.
    const AnimatorController* Controller(const std::string& name);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Frame(Host& host, float deltaTime) override;

private:
    std::filesystem::path _dir;
    Log& _log;
    StateBehaviourTypes _behaviours;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    std::vector<Animator*> _animators;
};

}  // namespace engine
