/*
 * Plays a small JSON state machine on a Door object and checks its parameters, transitions, clip
 * curves, clip events and load errors. Building a Fixture writes the machine and a scene into a
 * TestHost and loads them. A test then sets parameters, steps frames with Run, and reads back the
 * current state, the transforms, the journal or the log. Conditions are evaluated in the frame
 * step, so a Run has to come between setting a parameter and checking the state it leads to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "support/Probe.h"
#include "support/TestHost.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A state machine with one of everything: a door that opens on a bool, a trigger-driven
// "Knock" that plays a clip with an end event and returns at its end, and a looping clip.
const char* kMachine = R"({
  "parameters": [
    {"name": "Open", "type": "bool"},
    {"name": "Weight", "type": "float", "default": 0.5},
    {"name": "Count", "type": "int", "default": 2},
    {"name": "Knock", "type": "trigger"}
  ],
  "clips": {
    "shut": {"length": 0},
    "swing": {"length": 1, "curves": [
      {"path": "Panel", "property": "rotation", "keys": [{"time": 0, "value": "current"}, {"time": 1, "value": [0, 90, 0]}]},
      {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}]},
    "knock": {"length": 0.5, "events": [{"time": 0.5, "operation": "Fire"}]},
    "tick": {"length": 0.25, "loop": true, "events": [{"time": 0, "operation": "Fire"}]}
  },
  "states": [
    {"name": "Closed", "clip": "shut", "behaviours": [{"type": "Mark", "fields": {"label": "closed"}}]},
    {"name": "Open", "clip": "swing", "behaviours": [{"type": "Mark", "fields": {"label": "open"}}]},
    {"name": "Knocking", "clip": "knock"},
    {"name": "Ticking", "clip": "tick"}
  ],
  "transitions": [
    {"from": "*", "to": "Knocking", "conditions": [{"parameter": "Knock"}]},
    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}]},
    {"from": "Closed", "to": "Ticking", "conditions": [{"parameter": "Count", "mode": "equals", "value": 7}]},
    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "ifNot"}]},
    {"from": "Knocking", "to": "Closed", "exitTime": 1}
  ]
})";

// Writes "label" to the test journal when its state is entered.
class Mark : public engine::StateBehaviour {
public:
    std::string label;
    // Returns an error text, or an empty string when the fields are good. Unknown keys are refused
    // first, so a misspelt "lable" is reported instead of leaving the label unset; the loader puts
    // the behaviour's place in front of the text.
    std::string Read(const engine::Json& fields) override {
        if (auto e = OnlyKeys(fields, {"label"}); !e.empty()) return e;
        return ReadField(fields, "label", label);
    }
    // Joins the label with the animator's own state name, so an entry such as "open@Open" also
    // proves that CurrentState already gives the new state while the behaviour runs.
    void OnStateEnter(engine::Animator& animator) override {
        test::Journal().push_back(label + "@" + animator.CurrentState());
    }
};

// Loads one Door with an Animator and a Hook. The two pointers are borrowed from the scene inside
// host, so they are good only while that scene stays loaded.
struct Fixture {
    test::TestHost host;
    engine::Animator* animator = nullptr;
    test::Hook* hook = nullptr;
    int fired = 0;

    explicit Fixture(const std::string& machine = kMachine) {
        // Mark has to be registered before LoadScene, because loading the scene reads the machine,
        // and the machine names "Mark" as a behaviour type.
        engine::AnimationSystem::Of(*host)->Behaviours().Add<Mark>("Mark");
        host.WriteAsset("animations/Door.json", machine);
        // The child must be called Panel, since the swing clip's rotation curve finds its target
        // by that path; the position curve has no path and moves the Door itself.
        host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Door", "components": [
            {"type": "Hook"}, {"type": "Animator", "fields": {"controller": "Door"}}],
            "children": [{"name": "Panel"}]}]})");
        host->LoadScene("S");
        // The alias GameObject is declared further down, which works because a constructor body is
        // compiled as if the whole class were already known.
        GameObject* door = host->Find("Door");
        animator = door->GetComponent<engine::Animator>();
        hook = door->GetComponent<test::Hook>();
        // The lambda keeps this fixture's address, so a copied or moved Fixture would still count
        // into the old one.
        hook->onFire = [this](test::Hook&) { ++fired; };
    }
    using GameObject = engine::GameObject;
};

TEST(Animator, ParametersBySameNameOrId) {
    Fixture f;
    auto& a = *f.animator;
    EXPECT_EQ(a.CurrentState(), "Closed");
    EXPECT_FLOAT_EQ(a.GetFloat("Weight"), 0.5f) << "defaults before the first step";
    EXPECT_EQ(a.GetInteger(engine::Animator::StringToHash("Count")), 2);

    // No frame is run in this test, so what the getters return comes straight from the setters,
    // whether by name or by hashed id.
    a.SetBool("Open", true);
    EXPECT_TRUE(a.GetBool(engine::Animator::StringToHash("Open")));
    a.SetFloat(engine::Animator::StringToHash("Weight"), 1.25f);
    EXPECT_FLOAT_EQ(a.GetFloat("Weight"), 1.25f);
    a.SetInteger("Count", 5);
    EXPECT_EQ(a.GetInteger("Count"), 5);
    a.SetTrigger(engine::Animator::StringToHash("Knock"));
    EXPECT_TRUE(a.IsTriggerSet("Knock"));
    a.ResetTrigger("Knock");
    EXPECT_FALSE(a.IsTriggerSet("Knock"));
    // Empties the log, so that the count below covers only the unknown names.
    f.host.TakeLog();

    // Unknown names and ids change nothing and are reported once each.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("open", true);
        a.SetFloat(12345, 1);
    }
    // Six bad calls, three by name and three by id, must leave just two lines.
    const auto log = f.host.TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("has no parameter \"open\""));
    EXPECT_THAT(log[1], HasSubstr("has no parameter id 12345"));
    // Names are case-sensitive: "Open" exists, and the failed SetBool did not create "open".
    EXPECT_FALSE(a.HasParameter("open"));
    // A float setter on a bool changes nothing.
    a.SetFloat("Open", 0);
    EXPECT_TRUE(a.GetBool("Open"));
}

TEST(Animator, ConditionsMoveBetweenStatesAndEnterBehavioursRun) {
    Fixture f;
    f.host.Run(1);
    EXPECT_THAT(test::Journal(), ElementsAre("closed@Closed")) << "the default state is entered at the first step";
    f.animator->SetBool("Open", true);
    // This frame takes the transition and leaves the swing at time 0, so the next 30 frames put
    // the clip at exactly 0.5 s and x at half of 2.
    f.host.Run(1);
    EXPECT_EQ(f.animator->CurrentState(), "Open");
    f.host.Run(30);  // half the swing at 60 frames per second
    const auto* door = f.host->Find("Door");
    EXPECT_NEAR(door->LocalPosition().x, 1.0f, 1e-4f);
    // glm gives the angles in radians. Panel starts unrotated, so "current" stands for 0 here and
    // halfway to 90 is 45.
    const glm::vec3 panel = glm::degrees(glm::eulerAngles(door->Child(0).LocalRotation()));
    EXPECT_NEAR(panel.y, 45.0f, 1e-2f) << "rotation from its entry value towards 90";
    // 90 frames make 1.5 s, well past the clip's length of 1.
    f.host.Run(60);
    EXPECT_NEAR(door->LocalPosition().x, 2.0f, 1e-6f) << "a clip that does not loop holds its last key";
    f.animator->SetBool("Open", false);
    f.host.Run(1);
    EXPECT_EQ(f.animator->CurrentState(), "Closed");
    // ElementsAre compares the whole journal, so a state entered twice or a missing entry fails
    // here too.
    EXPECT_THAT(test::Journal(), ElementsAre("closed@Closed", "open@Open", "closed@Closed"));
    EXPECT_TRUE(f.host.TakeLog().empty());
}

TEST(Animator, TriggerFiresOnceEndEventCallsOperationAndClipEndReturns) {
    Fixture f;
    f.host.Run(1);
    f.animator->SetTrigger("Knock");
    f.host.Run(1);
    EXPECT_EQ(f.animator->CurrentState(), "Knocking");
    EXPECT_FALSE(f.animator->IsTriggerSet("Knock")) << "the transition consumed its trigger";
    // The event and the exit are both due at 0.5 s, which is frame 30; frame 29 is at 0.483 s and
    // must show neither.
    f.host.Run(29);  // 29/60 s into a half-second clip
    EXPECT_EQ(f.fired, 0);
    EXPECT_EQ(f.animator->CurrentState(), "Knocking");
    // Both happen in this one frame, and leaving the state must not swallow the event that falls
    // on the clip's last instant.
    f.host.Run(1);
    EXPECT_EQ(f.fired, 1) << "the end event at the clip's length";
    EXPECT_EQ(f.animator->CurrentState(), "Closed") << "exit time 1: at the end of the clip";
    // A second more in Closed shows that neither the event nor the used trigger comes back.
    f.host.Run(60);
    EXPECT_EQ(f.fired, 1);
}

TEST(Animator, LoopingClipFiresItsEventEveryLoopAndMissingReceiverIsReportedOnce) {
    Fixture f;
    // 7 is the value the "equals" condition from Closed to Ticking asks for; the default of 2
    // keeps that transition shut.
    f.animator->SetInteger("Count", 7);
    f.host.Run(1);
    ASSERT_EQ(f.animator->CurrentState(), "Ticking");
    f.host.Run(66);  // 1.1 s: the event at 0 fires on entry and again after each of four loops
    EXPECT_EQ(f.fired, 5);

    // Without a receiver the event is reported once, not every loop.
    engine::Json none = engine::Json::parse(kMachine);
    // Changes only the operation of the tick clip's event, so the timing stays the same and just
    // the receiver is gone.
    none["clips"]["tick"]["events"][0]["operation"] = "Nobody";
    Fixture h(none.dump());
    h.animator->SetInteger("Count", 7);
    h.host.TakeLog();
    // One frame enters the state and 59 follow, 0.98 s or three full loops, so the event comes due
    // four times for the one line expected.
    h.host.Run(60);
    const auto log = h.host.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("\"Nobody\" has no receiver"));
}

TEST(Animator, MalformedStateMachineIsReportedWithItsPlaceAndDoesNothing) {
    // Pairs a broken machine with the exact message it must give, including the path to the faulty
    // element.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": []})", "states: a state machine needs at least one state"},
        {R"({"states": [{"name": "A", "clip": "none"}]})", "states[0]: no clip \"none\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "mode": "if"}]}]})",
         "transitions[0].conditions[0]: mode \"if\" does not apply to parameter \"P\""},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Mark", "fields": {"lable": "x"}}]}]})",
         "states[0].behaviours[0]: unknown field \"lable\""},
        {R"({"clips": {"c": {"length": 1, "curves": [{"property": "colour", "keys": []}]}}, "states": [{"name": "A"}]})",
         "clips.c.curves[0]: property \"colour\" is not position, rotation, scale or alpha"},
        {R"({"states": [{"name": "A"}], "extra": 1})", "unknown key \"extra\""},
        {"not json", "not valid JSON"},
    };
    for (const auto& [text, message] : cases) {
        Fixture f(text);
        const auto log = f.host.TakeLog();
        ASSERT_FALSE(log.empty()) << text;
        // Only the first line is compared, and in full, so the file name and the place are part of
        // what callers can count on.
        EXPECT_EQ(log[0], std::string("animations/Door.json: ") + message) << text;
        // A machine that failed to load must still accept setters and frame steps without entering
        // a state.
        f.animator->SetBool("Open", true);
        f.host.Run(2);
        EXPECT_EQ(f.animator->CurrentState(), "") << text;
    }
}

}  // namespace
