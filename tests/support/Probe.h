#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Host.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"

namespace test {

enum class Mood { Calm, Busy };

// Everything the probes saw, in order: "label:step".
std::vector<std::string>& Journal();

// A component that writes each of its steps to the journal and carries one field of
// every kind, for the loader and dump tests.
class Probe : public engine::Component {
    HOMESTEAD_COMPONENT(Probe)
public:
    static void Declare(engine::Declaration<Probe>& d);

    std::string label;
    int count = 0;
    float ratio = 0.5f;
    bool flag = false;
    Mood mood = Mood::Calm;
    engine::Color tint;
    glm::vec3 offset{0};
    engine::ObjectRef target;
    engine::ComponentRef<Probe> partner;
    engine::TemplateRef spawn;
    std::vector<float> weights;
    engine::Binding onPoke;
    int frames = 0;  // run-time state

    void Poke() { Journal().push_back(label + ":poke"); }
    void Note() { Journal().push_back(label + ":note"); }
    void Add(int n) { count += n; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;
};

// A component that overrides nothing.
class Quiet : public engine::Component {
    HOMESTEAD_COMPONENT(Quiet)
public:
    static void Declare(engine::Declaration<Quiet>&) {}
};

}  // namespace test

template <>
struct engine::EnumNames<test::Mood> {
    static constexpr std::pair<test::Mood, const char*> values[] = {{test::Mood::Calm, "Calm"}, {test::Mood::Busy, "Busy"}};
};

namespace test {

// A component whose steps are lambdas the test sets, for tests of the host's timing.
class Hook : public engine::Component {
    HOMESTEAD_COMPONENT(Hook)
public:
    static void Declare(engine::Declaration<Hook>& d) { d.Operation("Fire", &Hook::Fire); }

    std::function<void(Hook&)> onCreate, onStart, onFrame, onAfterFrame, onDestroy, onFire;

    void Fire() {
        if (onFire) onFire(*this);
    }
    void OnCreate() override {
        if (onCreate) onCreate(*this);
    }
    void OnStart() override {
        if (onStart) onStart(*this);
    }
    void OnFrame() override {
        if (onFrame) onFrame(*this);
    }
    void OnAfterFrame() override {
        if (onAfterFrame) onAfterFrame(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

}  // namespace test
