#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/data/JsonText.h"
#include "engine/io/PlainFile.h"
#include "engine/scene/Template.h"

namespace engine {

const AnimatorController* AnimationSystem::Controller(const std::string& name) {
    if (auto it = _controllers.find(name); it != _controllers.end()) return it->second.get();
    const std::string label = "animations/" + name + ".json";
    std::shared_ptr<const AnimatorController> controller;
    // Asset names share the templates' rule: words joined by '/', never a way out of the folder.
    if (!TemplateLibrary::IsValidName(name)) {
        _log.Line("\"" + name + "\" is not a state machine name");
        return nullptr;
    }
    const FileRead read = ReadAsset(_dir / (name + ".json"), label);
    if (read.status == FileRead::Status::Missing) {
        _log.Line(label + ": no such state machine file");
    } else if (read.status == FileRead::Status::Failed) {
        _log.Line(read.error);
    } else {
        const Json j = ParseJsonText(read.text);
        std::string error;
        if (j.is_discarded()) error = "not valid JSON";
        else controller = AnimatorController::Parse(name, j, _behaviours, error);
        if (!controller) _log.Line(label + ": " + error);
    }
    _controllers[name] = controller;  // a faulty file is reported once
    return controller.get();
}

void AnimationSystem::Register(Animator& animator) { _animators.push_back(&animator); }

void AnimationSystem::Unregister(Animator& animator) { std::erase(_animators, &animator); }

void AnimationSystem::Frame(Host&, float deltaTime) {
    // Animators made by an event in this pass wait for the next frame.
    const std::size_t n = _animators.size();
    for (std::size_t i = 0; i < n && i < _animators.size(); ++i) {
        Animator* a = _animators[i];
        if (!a->Object().ActiveInHierarchy() || a->Object().IsBeingDestroyed()) continue;
        a->GetHost().Guard(*a, "animation", [&] { a->Step(deltaTime); });
    }
}

}  // namespace engine
