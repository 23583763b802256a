#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ui/UIAnimatedWindow.h"
#include "platform/inventory/WindowVisuals.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts what the window asked of it.
class CountingVisuals : public platform::WindowVisuals {
    HOMESTEAD_COMPONENT(CountingVisuals)
public:
    static void Declare(engine::Declaration<CountingVisuals>&) {}
    void ShowVisuals() override { ++shown; }
    void HideVisuals() override { ++hidden; }
    int shown = 0, hidden = 0;
};

// Opening and closing take 0.1 s each; their ends call the window.
constexpr const char* kAnimation = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
  "clips": {"opening": {"length": 0.1, "events": [{"operation": "OnOpenEnd"}]},
            "closing": {"length": 0.1, "events": [{"operation": "OnCloseEnd"}]}},
  "defaultState": "Closed",
  "states": [{"name": "Closed"}, {"name": "Opening", "clip": "opening"}, {"name": "Shown"},
             {"name": "Closing", "clip": "closing"}],
  "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}]},
                  {"from": "Opening", "to": "Shown", "exitTime": 1},
                  {"from": "Shown", "to": "Closing", "conditions": [{"parameter": "Close"}]},
                  {"from": "Closing", "to": "Closed", "exitTime": 1}]})";

struct WindowFixture {
    explicit WindowFixture(bool withVisuals) {
        host->Types().Add<CountingVisuals>();
        host.WriteAsset("animations/Window.json", kAnimation);
        host.WriteAsset("scenes/W.json", std::string(R"({"objects": [{"name": "Window", "components": [
            {"type": "Animator", "fields": {"controller": "Window"}}, {"type": "UIAnimatedWindow"})") +
                                             (withVisuals ? R"(, {"type": "CountingVisuals"})" : "") + R"(],
          "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]}]})");
        EXPECT_TRUE(host->LoadScene("W"));
        host.Run(1);
        EXPECT_THAT(host.TakeLog(), IsEmpty());
    }
    engine::GameObject& Root() { return *host->Find("Window"); }
    Sim::UIAnimatedWindow& Window() { return *Root().GetComponent<Sim::UIAnimatedWindow>(); }
    std::vector<bool> Children() {
        return {Root().Child(0).ActiveSelf(), Root().Child(1).ActiveSelf()};
    }
    // Runs the animation long enough for a clip to end.
    std::vector<std::string> Play() {
        host.Run(12);
        return host.TakeLog();
    }

    test::TestHost host;
};

TEST(UIAnimatedWindow, ContentShowsAtOnceAndHidesWhenTheClosingAnimationEnds) {
    WindowFixture f(false);
    f.Window().Show();
    EXPECT_THAT(f.Children(), ElementsAre(true, true));
    EXPECT_THAT(f.host.TakeLog(), IsEmpty());
    EXPECT_THAT(f.Play(), ElementsAre("OnOpened"));

    f.Window().Hide();
    f.host.Run(1);
    EXPECT_THAT(f.Children(), ElementsAre(true, true)) << "visible while the closing animation plays";
    EXPECT_THAT(f.Play(), ElementsAre("OnClosed"));
    EXPECT_THAT(f.Children(), ElementsAre(false, false));
}

TEST(UIAnimatedWindow, AVisualsHandlerShowsAndHidesInsteadOfTheChildren) {
    WindowFixture f(true);
    auto& visuals = *f.Root().GetComponent<CountingVisuals>();
    f.Window().Show();
    EXPECT_EQ(visuals.shown, 1);
    EXPECT_THAT(f.Play(), ElementsAre("OnOpened"));
    f.Window().Hide();
    EXPECT_EQ(visuals.hidden, 0);
    EXPECT_THAT(f.Play(), ElementsAre("OnClosed"));
    EXPECT_EQ(visuals.hidden, 1);
    EXPECT_THAT(f.Children(), ElementsAre(false, false)) << "the children are left alone";
}

}  // namespace
