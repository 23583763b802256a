/*
 * Checks how coroutines started on a component are resumed by the host's frame loop, and how they
 * end: by finishing, by an error, by being stopped, or with their object. A test starts small
 * coroutines through a Hook component, steps frames with host.Run and compares what they wrote
 * with the order or frame numbers it expects. The coroutines write through references to test
 * locals or to the shared Journal, so these must still be alive in any frame that resumes them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/TestHost.h"

using test::Journal;
using ::testing::ElementsAre;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene, object and component names here make up the "One: Owner/Hook: " prefix that
        // the log checks below expect.
        host.WriteAsset("scenes/One.json", R"({"objects": [{"name": "Owner", "components": [{"type": "Hook"}]}]})");
        ASSERT_TRUE(host->LoadScene("One"));
        owner = host->Find("Owner")->GetComponent<test::Hook>();
    }
    std::uint64_t Frame() { return host->GetTime().frameCount; }

    test::TestHost host;
    // Points into the loaded scene, so it must not be used once its object has been destroyed and
    // the frame is over.
    test::Hook* owner = nullptr;
};

engine::Routine Ticker(std::vector<std::uint64_t>& resumes, const engine::Host& host) {
    for (;;) {
        resumes.push_back(host.GetTime().frameCount);
        // At 60 frames a second 0.05 s is exactly 3 frames, so rounding in the summed time decides
        // whether a resume comes on the third frame or the fourth.
        co_await engine::WaitSeconds{0.05f};
    }
}

TEST_F(RoutineTest, WaitOfAFiftiethResumesEveryThirdOrFourthFrameAt60) {
    std::vector<std::uint64_t> resumes;
    host.Run(1);
    owner->StartRoutine(Ticker(resumes, *host));
    ASSERT_EQ(resumes.size(), 1u) << "the first step runs inside the starting call";
    host.Run(120);
    // Even with every gap at 4 frames, 120 frames give 30 resumes on top of the first step.
    ASSERT_GE(resumes.size(), 30u);
    for (std::size_t i = 1; i < resumes.size(); ++i) {
        const auto gap = resumes[i] - resumes[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "gap " << gap << " at resume " << i;
    }
}

engine::Routine Steps(std::vector<std::string>& out) {
    out.push_back("first");
    co_await engine::NextFrame{};
    out.push_back("second");
    // Awaited in the frame that resumed the routine, so this wait ends later in that same frame,
    // not in the next.
    co_await engine::EndOfFrame{};
    out.push_back("end of frame");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaitsResumeAtTheirPlaces) {
    std::vector<std::string>& out = Journal();
    // Marks the point between the two resumes: next-frame waits come before this callback,
    // end-of-frame waits after it.
    owner->onAfterFrame = [&](test::Hook&) { out.push_back("after"); };
    host.Run(1);
    out.clear();
    owner->StartRoutine(Steps(out));
    EXPECT_THAT(out, ElementsAre("first"));
    host.Run(1);
    EXPECT_THAT(out, ElementsAre("first", "second", "after", "end of frame"));
    EXPECT_EQ(host->GetRoutines().Count(), 0u);
}

engine::Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RoutineOfADestroyedObjectNeverResumes) {
    int steps = 0;
    owner->StartRoutine(Forever(steps));
    host.Run(2);
    // One step inside StartRoutine and one for each of the two frames.
    EXPECT_EQ(steps, 3);
    host->Destroy(owner->Object());
    host.Run(1);  // still exists during this frame: resumes once more
    EXPECT_EQ(steps, 4);
    host.Run(5);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(host->GetRoutines().Count(), 0u);
}

engine::Routine Failing(bool fail) {
    // Thrown before the first wait, so inside StartRoutine; with false the error comes from a
    // resume in the next frame instead. Neither may reach the caller.
    if (fail) throw engine::Error("broken at once");
    co_await engine::NextFrame{};
    throw engine::MissingReference("crop");
}

TEST_F(RoutineTest, ErrorEndsTheRoutineAndGoesToTheLogNotTheCaller) {
    host.TakeLog();
    EXPECT_NO_THROW(owner->StartRoutine(Failing(true)));
    EXPECT_NO_THROW(owner->StartRoutine(Failing(false)));
    host.Run(2);
    EXPECT_THAT(host.TakeLog(), ElementsAre("One: Owner/Hook: routine: broken at once",
                                            "One: Owner/Hook: routine: missing reference \"crop\""));
    EXPECT_EQ(host->GetRoutines().Count(), 0u);
}

engine::Routine AwaitLoad(engine::Async<int> load, std::vector<std::string>& out) {
    out.push_back("asked");
    // A failed operation throws here, so the "got" line is never written and the error ends the
    // routine.
    const int value = co_await load;
    out.push_back("got " + std::to_string(value));
}

TEST_F(RoutineTest, AsyncWaitResumesWhenTheOperationFinishesOnTheMainThread) {
    auto& out = Journal();
    engine::Async<int> pending, ready, failed;
    ready.State()->Succeed(7);
    // The routine holds a copy of the Async; copies share one state, which is why completing it
    // through State() below reaches the waiting routine.
    owner->StartRoutine(AwaitLoad(ready, out));
    EXPECT_THAT(out, ElementsAre("asked", "got 7")) << "a finished operation continues inside the call";
    out.clear();

    owner->StartRoutine(AwaitLoad(pending, out));
    owner->StartRoutine(AwaitLoad(failed, out));
    host.Run(3);
    EXPECT_THAT(out, ElementsAre("asked", "asked"));
    // Posted work runs on the main thread during the next frame, and the routine resumes in that
    // same frame.
    host->GetMainThread().Post([state = pending.State()] { state->Succeed(42); });
    host->GetMainThread().Post([state = failed.State()] { state->Fail("Save.json: not found"); });
    host.TakeLog();
    host.Run(1);
    EXPECT_THAT(out, ElementsAre("asked", "asked", "got 42"));
    EXPECT_THAT(host.TakeLog(), ElementsAre("One: Owner/Hook: routine: Save.json: not found"));
}

TEST_F(RoutineTest, DelayedCallByOperationName) {
    std::vector<std::uint64_t> fired;
    owner->onFire = [&](test::Hook&) { fired.push_back(Frame()); };
    host.Run(1);  // time 1/60
    owner->Invoke("Fire", 1.0f);
    host.Run(70);
    ASSERT_EQ(fired.size(), 1u);
    // Asked for at frame 1, and 1 s is 60 frames: due at 61, or 62 if the summed time falls just
    // short.
    EXPECT_TRUE(fired[0] == 61 || fired[0] == 62) << fired[0];
    EXPECT_THROW(owner->Invoke("NoSuchOperation", 1.0f), engine::Error);
}

engine::Routine StopsItself(test::Hook& self, int& steps) {
    ++steps;
    // Stopping the routine that is running does not cut it off here; it runs on to its next wait
    // and is never resumed from there.
    self.StopRoutines();
    co_await engine::NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, StopRoutinesEndsThemWithoutResuming) {
    int a = 0, b = 0;
    owner->StartRoutine(Forever(a));
    owner->StartRoutine(StopsItself(*owner, b));
    host.Run(3);
    // The second routine stopped both before a frame had run, so each has only its first step.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(host->GetRoutines().Count(), 0u);
}

}  // namespace

namespace {

// The name is taken by value because the caller's temporary string is gone by the first resume.
// The 10 s wait at the end keeps the routine counted as alive.
engine::Routine Named(std::vector<std::string>& out, std::string name, float seconds) {
    co_await engine::WaitSeconds{seconds};
    out.push_back(name);
    co_await engine::WaitSeconds{10};
}

engine::Routine EveryFrame(std::vector<std::string>& out, std::string name) {
    for (;;) {
        co_await engine::NextFrame{};
        out.push_back(name);
    }
}

// Routines waiting for different things, due in the same frame, resume in the order they were
// started, not in the order of their times; a routine stopped while it waits leaves nothing
// behind that a later one, in its place, would be resumed by.
TEST_F(RoutineTest, RoutinesDueTogetherResumeInTheOrderTheyStarted) {
    auto& out = Journal();
    test::Hook& other = host->CreateObject("Other").AddComponent<test::Hook>();
    host.Run(1);
    out.clear();
    owner->StartRoutine(Named(out, "late", 0.3f));
    owner->StartRoutine(EveryFrame(out, "frame"));
    owner->StartRoutine(Named(out, "soon", 0.1f));
    other.StartRoutine(Named(out, "stopped", 0.1f));
    other.StopRoutines();
    other.StartRoutine(Named(out, "other", 0.2f));
    // By time the order would be "soon", "other", "late"; by start it is "late", "frame", "soon",
    // "other".
    host->Frame(0.5f);  // every wait is over in this one frame
    EXPECT_THAT(out, ElementsAre("late", "frame", "soon", "other"));
    EXPECT_EQ(host->GetRoutines().Count(), 4u);
    host->Destroy(other.Object());
    host.Run(1);
    EXPECT_EQ(host->GetRoutines().Count(), 3u) << "the other's went with its object";
    EXPECT_THAT(out, ElementsAre("late", "frame", "soon", "other", "frame"));
}

}  // namespace
