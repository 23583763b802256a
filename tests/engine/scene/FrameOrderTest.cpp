/*
 * Pins down the order in which a host runs component steps: create, start, frame, after and
 * destroy, across scene loads, unloads, activation and faults. Probes write "label:step" lines to
 * the shared Journal, while Hooks run a test's own lambda inside a step. Most checks compare the
 * whole Journal, so a test clears it to look at one stretch of frames.
 */
#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/TestHost.h"

using test::Journal;
using ::testing::ElementsAre;

namespace {

// C is a child of B, so the expected A, B, C order also shows that a parent's steps run before its
// child's.
const char* kThreeProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "fields": {"label": "A"}}]},
  {"name": "B", "components": [{"type": "Probe", "fields": {"label": "B"}}],
   "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"label": "C"}}]}]}
]})";

TEST(FrameOrder, CreationThenStartThenFramesInSceneOrder) {
    test::TestHost host;
    host.WriteAsset("scenes/Three.json", kThreeProbes);
    ASSERT_TRUE(host->LoadScene("Three"));
    EXPECT_THAT(Journal(), ElementsAre("A:create", "B:create", "C:create"));
    Journal().clear();
    host.Run(1);
    // Each kind of step finishes for the whole scene before the next kind begins: no probe sees a
    // frame step while another still waits for its start.
    EXPECT_THAT(Journal(), ElementsAre("A:start", "B:start", "C:start", "A:frame", "B:frame", "C:frame", "A:after",
                                       "B:after", "C:after"));
}

TEST(FrameOrder, ObjectMadeDuringAFrameStartsBeforeItsFirstFrameStep) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": [{"name": "Maker", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    auto* maker = host->Find("Maker")->GetComponent<test::Hook>();
    maker->onFrame = [](test::Hook& self) {
        // The hook runs in each frame; without this check the second Run would make another Late
        // and add its lines to the Journal.
        if (self.GetTime().frameCount != 1) return;
        auto& made = self.GetHost().CreateObject("Late");
        made.AddComponent<test::Probe>().label = "late";  // created at once: the label is set afterwards
        Journal().push_back("made");
    };
    host.Run(1);
    // The create line has an empty label because creation runs inside AddComponent, before the
    // label is assigned. Start and frame wait for the next frame.
    EXPECT_THAT(Journal(), ElementsAre(":create", "made"));
    Journal().clear();
    host.Run(1);
    EXPECT_THAT(Journal(), ElementsAre("late:start", "late:frame", "late:after"));
}

TEST(FrameOrder, SceneChangeRunsEveryDestructionStepThenTheNewScene) {
    test::TestHost host;
    host.WriteAsset("scenes/Three.json", kThreeProbes);
    host.WriteAsset("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"type": "Probe", "fields": {"label": "N"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Three"));
    host.Run(1);
    Journal().clear();
    ASSERT_TRUE(host->LoadScene("Next"));
    EXPECT_EQ(host->GetSceneName(), "Three") << "the change waits for the end of the frame";
    host.Run(1);
    // The old scene gets its full last frame before its destruction steps. N is created in that
    // same frame but starts only in the next one.
    EXPECT_THAT(Journal(), ElementsAre("A:frame", "B:frame", "C:frame", "A:after", "B:after", "C:after", "A:destroy",
                                       "B:destroy", "C:destroy", "N:create"));
    EXPECT_EQ(host->GetSceneName(), "Next");
    EXPECT_EQ(host->Find("A"), nullptr);
    Journal().clear();
    host.Run(1);
    EXPECT_THAT(Journal(), ElementsAre("N:start", "N:frame", "N:after"));
}

// A scene going whole: every destruction step runs while everything it refers to is still
// there, an object made by one goes too (its own step then finds none of the freed ones), and
// nothing of the old scene can be reached afterwards.
TEST(FrameOrder, UnloadRunsEveryDestructionStepBeforeFreeingAndTakesWhatTheyMake) {
    test::TestHost host;
    host.WriteAsset("scenes/Three.json", kThreeProbes);
    ASSERT_TRUE(host->LoadScene("Three"));
    host.Run(1);
    engine::GameObject& a = *host->Find("A");
    engine::GameObject& c = *host->Find("C");
    const engine::ObjectRef aRef = a.Ref(), cRef = c.Ref();
    // Handles, unlike the references a and c, can still be tested after the objects are freed.
    const auto cProbe = engine::RefTo(*c.GetComponent<test::Probe>());
    std::vector<std::string> seen;
    engine::ObjectRef lateRef;
    a.AddComponent<test::Hook>().onDestroy = [&](test::Hook& self) {
        // C comes later in the scene: it is going, and not yet freed.
        seen.push_back(cProbe ? "C there: " + cProbe->label : "C gone");
        engine::Host& h = self.GetHost();
        engine::GameObject& late = h.CreateObject("Late");
        lateRef = late.Ref();
        // This step runs after the outer one has returned, so it captures only seen, which lives
        // in the test body, and asks its own hook for the host. Capturing h or late by reference
        // would leave them dangling.
        late.AddComponent<test::Hook>().onDestroy = [&seen](test::Hook& lateHook) {
            engine::Host& lh = lateHook.GetHost();
            int probes = 0;
            lh.ForEachComponent<test::Probe>([&](test::Probe&) { ++probes; });
            seen.push_back("late: " + std::to_string(probes) + " probes, A " + (lh.Find("A") ? "found" : "gone") +
                           ", first probe " + (lh.FindComponent<test::Probe>() ? "found" : "none"));
        };
    };
    // Unloads at once, with no frame in between; the lambdas write to seen and lateRef, which
    // therefore must outlive this call.
    host->Shutdown();
    // Two rounds show here: A's step still finds C, then the old scene is freed, and only then
    // does Late's step run and count no probes.
    EXPECT_THAT(seen, ElementsAre("C there: C", "late: 0 probes, A gone, first probe none"));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(cProbe);
    EXPECT_FALSE(lateRef);
    EXPECT_TRUE(host->GetRootObjects().empty());
    EXPECT_EQ(host->FindComponent<test::Probe>(), nullptr);
}

// Destruction looks only at the components that have a destruction step: one added later to a
// live object of step-less components, and one under a step-less parent behind eight step-less
// ones (past the slots it tells apart), still get theirs, whether the object is destroyed in a
// frame or goes with the scene.
TEST(FrameOrder, DestructionStepsAddedLaterOrBelowStepLessObjectsRun) {
    // Both ways out are tried with a fresh host, and the Journal is cleared in each pass, so
    // neither sees the other's lines.
    for (const bool unload : {false, true}) {
        test::TestHost host;
        host.WriteAsset("scenes/Quiet.json", R"({"objects": [
          {"name": "Q", "components": [{"type": "Quiet"}],
           "children": [{"name": "Child", "components": [{"type": "Quiet"}, {"type": "Quiet"}, {"type": "Quiet"},
             {"type": "Quiet"}, {"type": "Quiet"}, {"type": "Quiet"}, {"type": "Quiet"}, {"type": "Quiet"},
             {"type": "Probe", "fields": {"label": "child"}}]}]}]})");
        ASSERT_TRUE(host->LoadScene("Quiet"));
        host.Run(1);
        Journal().clear();
        engine::GameObject& q = *host->Find("Q");
        // Q had only a Quiet when it was loaded; this gives it its first destruction step while it
        // is live.
        q.AddComponent<test::Hook>().onDestroy = [](test::Hook&) { Journal().push_back("Q:destroy"); };
        if (unload) {
            host->Shutdown();
        } else {
            host->Destroy(q);
            host.Run(1);
        }
        // In the destroy case the last frame still runs the child's other steps, so only the
        // destruction lines are picked out.
        std::vector<std::string> destroyed;
        std::copy_if(Journal().begin(), Journal().end(), std::back_inserter(destroyed),
                     [](const std::string& line) { return line.ends_with(":destroy"); });
        EXPECT_THAT(destroyed, ElementsAre("Q:destroy", "child:destroy")) << (unload ? "unload" : "destroy");
    }
}

TEST(FrameOrder, NameThatIsNoSceneKeepsTheRunningOne) {
    test::TestHost host;
    host.WriteAsset("scenes/Three.json", kThreeProbes);
    ASSERT_TRUE(host->LoadScene("Three"));
    // Empties the log so that the loop counts one message for each refused name.
    host.TakeLog();
    for (const char* bad : {"Nowhere", "../Three", "scenes/Three", "", "Three.json"}) {
        EXPECT_FALSE(host->LoadScene(bad)) << bad;
        EXPECT_EQ(host.TakeLog().size(), 1u) << bad;
    }
    // An accepted change would take effect at the end of a frame, so the scene name proves
    // something only after one has run.
    host.Run(1);
    EXPECT_EQ(host->GetSceneName(), "Three");
}

TEST(FrameOrder, InactiveObjectWaitsForActivation) {
    test::TestHost host;
    host.WriteAsset("scenes/Hidden.json", R"({"objects": [
      {"name": "Screen", "active": false, "components": [{"type": "Probe", "fields": {"label": "S"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Hidden"));
    host.Run(2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(host->Find("Screen"), nullptr) << "find sees active objects only";
    // Find skips inactive objects, so the object is reached through the root list.
    host->GetRootObjects()[0]->SetActive(true);
    // Activation runs the create step at once, inside SetActive; start waits for the next frame.
    EXPECT_THAT(Journal(), ElementsAre("S:create"));
    host.Run(1);
    EXPECT_THAT(Journal(), ElementsAre("S:create", "S:start", "S:frame", "S:after"));
    host->GetRootObjects()[0]->SetActive(false);
    host.Run(1);
    // The Journal was not cleared, so 4 is the count from before: create, start, frame and after.
    EXPECT_EQ(Journal().size(), 4u) << "no steps while inactive";
}

TEST(FrameOrder, FaultInAStepIsLoggedAndTheFrameGoesOn) {
    test::TestHost host;
    host.WriteAsset("scenes/Faulty.json", R"({"objects": [
      {"name": "Bad", "components": [{"type": "Hook"}]},
      {"name": "Good", "components": [{"type": "Probe", "fields": {"label": "G"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Faulty"));
    host->Find("Bad")->GetComponent<test::Hook>()->onFrame = [](test::Hook&) {
        throw engine::MissingReference("followTarget");
    };
    host.TakeLog();
    host.Run(1);
    // The line gives scene, object and component, then the step that threw, then the exception's
    // message.
    EXPECT_THAT(host.TakeLog(), ElementsAre("Faulty: Bad/Hook: frame: missing reference \"followTarget\""));
    // Good comes after Bad in the scene, so its count of 1 shows that the throw did not cut the
    // frame short.
    EXPECT_EQ(host->Find("Good")->GetComponent<test::Probe>()->frames, 1);
}

TEST(FrameOrder, StepTimesLandInTheStepThatSpentThem) {
    test::TestHost host;
    host.WriteAsset("scenes/Slow.json", R"({"objects": [{"name": "Slow", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("Slow"));
    auto* slow = host->Find("Slow")->GetComponent<test::Hook>();
    const auto pause = [](test::Hook&) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); };
    slow->onFrame = pause;
    slow->onAfterFrame = pause;
    host.Run(1);
    const auto& steps = host->GetLastFrameSteps();
    // The sleep lasts at least 3 ms but may last longer, so only a lower bound in seconds is
    // checked.
    EXPECT_GE(steps[3], 0.003);  // per-frame steps
    EXPECT_GE(steps[5], 0.003);  // after-frame steps
}

}  // namespace
