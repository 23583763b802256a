/*
 * Tests a window whose opening and closing are played by an animator. Show and Hide fire the
 * triggers "Open" and "Close", and events at the end of the clips call back into the window, which
 * then finishes the change and leaves a line in the log. The fixture loads one window with a
 * hidden child and a chosen state machine, so the tests can compare the child's state, the log and
 * a shared journal at points before and after a clip ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ui/UIAnimatedWindow.h"
#include "platform/inventory/WindowVisuals.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opening and closing each take 0.25 s and end with the window's end events.
constexpr const char* kWindowAnimation = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
  "clips": {
    "open": {"length": 0.25, "curves": [], "events": [{"operation": "OnOpenEnd"}]},
    "close": {"length": 0.25, "curves": [], "events": [{"operation": "OnCloseEnd"}]}},
  "defaultState": "Hidden",
  "states": [{"name": "Hidden"}, {"name": "Opening", "clip": "open"}, {"name": "Closing", "clip": "close"}],
  "transitions": [
    {"from": "*", "to": "Opening", "conditions": [{"parameter": "Open"}]},
    {"from": "*", "to": "Closing", "conditions": [{"parameter": "Close"}]}]})";

// A state machine that knows neither trigger.
constexpr const char* kStill = R"({"parameters": [], "clips": {}, "states": [{"name": "Idle"}], "transitions": []})";

// Stands in for a visuals handler and only notes its calls, in the order they come, in the journal
// that tests share.
class SlideVisuals : public platform::WindowVisuals {
    HOMESTEAD_COMPONENT(SlideVisuals)
public:
    static void Declare(engine::Declaration<SlideVisuals>&) {}
    void ShowVisuals() override { test::Journal().push_back("visuals:show"); }
    void HideVisuals() override { test::Journal().push_back("visuals:hide"); }
};

struct Fixture {
    test::TestHost host;
    engine::GameObject* window = nullptr;
    Sim::UIAnimatedWindow* animated = nullptr;

    // The controller is the name of one of the two animation assets. The extra component is pasted
    // in front of the Animator, so its text must end with a comma.
    Fixture(const char* controller, const char* extraComponent = "") {
        // The type has to be known before the scene loads, because a scene may name it.
        host->GetTypes().Add<SlideVisuals>();
        host.WriteAsset("animations/Window.json", kWindowAnimation);
        host.WriteAsset("animations/Still.json", kStill);
        host.WriteAsset("scenes/S.json", std::string(R"({"objects": [{"name": "Window", "components": [)") + extraComponent +
                                             R"({"type": "Animator", "fields": {"controller": ")" + controller + R"("}},
            {"type": "UIAnimatedWindow"}], "children": [{"name": "Content", "active": false}]}]})");
        EXPECT_TRUE(host->LoadScene("S"));
        window = host->Find("Window");
        animated = window->GetComponent<Sim::UIAnimatedWindow>();
        host.Run(1);
        // Taking the log also empties it, so each test starts without lines from the loading.
        EXPECT_THAT(host.TakeLog(), IsEmpty());
    }
    bool ContentActive() const { return window->Child(0).ActiveSelf(); }
};

TEST(UIAnimatedWindow, ContentFollowsShowAtOnceAndHideOnlyWhenClosingEnds) {
    Fixture f("Window");
    f.animated->Show();
    EXPECT_TRUE(f.ContentActive()) << "visible while the opening plays";
    // Three frames fall short of the 0.25 s clip; the fifteen after them carry it past its end
    // event.
    f.host.Run(3);
    EXPECT_THAT(f.host.TakeLog(), IsEmpty()) << "the opening has not ended yet";
    f.host.Run(15);
    EXPECT_THAT(f.host.TakeLog(), ElementsAre("OnOpened"));

    f.animated->Hide();
    f.host.Run(3);
    EXPECT_TRUE(f.ContentActive()) << "still visible while the closing plays";
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
    f.host.Run(15);
    EXPECT_THAT(f.host.TakeLog(), ElementsAre("OnClosed"));
    EXPECT_FALSE(f.ContentActive());
}

TEST(UIAnimatedWindow, VisualsHandlerShowsAndHidesInsteadOfTheChildren) {
    Fixture f("Window", R"({"type": "SlideVisuals"}, )");
    // The journal is not part of the fixture, so entries from earlier tests have to be cleared.
    test::Journal().clear();
    f.animated->Show();
    f.host.Run(20);
    f.animated->Hide();
    f.host.Run(20);
    EXPECT_THAT(test::Journal(), ElementsAre("visuals:show", "visuals:hide"));
    EXPECT_THAT(f.host.TakeLog(), ElementsAre("OnOpened", "OnClosed"));
    // The child started inactive and stays so even after Show, because the handler takes over the
    // work on the children.
    EXPECT_FALSE(f.ContentActive()) << "never touched";
}

TEST(UIAnimatedWindow, WithoutTheTriggersContentShowsAndStaysAndNothingIsReported) {
    Fixture f("Still");
    f.animated->Show();
    EXPECT_TRUE(f.ContentActive());
    // Hide alone leaves the content up: it waits for OnCloseEnd, which an animation event normally
    // calls, and this state machine has no clips.
    f.animated->Hide();
    f.host.Run(30);
    EXPECT_TRUE(f.ContentActive()) << "nothing calls OnCloseEnd";
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
    // Calling the end event by hand completes the hiding, which shows that the window was only
    // waiting for it.
    f.animated->OnCloseEnd();
    EXPECT_FALSE(f.ContentActive());
}

}  // namespace
