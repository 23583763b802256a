/*
 * Loads small scenes holding an InventoryWindow and checks what opening and closing it does, by
 * direct calls and by its toggle key. The scene's events reach a Probe and, in one case, a visuals
 * handler; both write to the one shared test journal, which Events() filters and the test clears
 * before each step it checks. A window without a handler switches its children on and off itself,
 * while one with a handler leaves them alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/inventory/InventoryWindow.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A visuals handler that only writes down what it was told.
class FadeVisuals : public platform::WindowVisuals {
    HOMESTEAD_COMPONENT(FadeVisuals)
public:
    static void Declare(engine::Declaration<FadeVisuals>&) {}
    void ShowVisuals() override { test::Journal().push_back("visuals:show"); }
    void HideVisuals() override { test::Journal().push_back("visuals:hide"); }
};

// Keeps the journal's order, so a comparison also checks that the scene's event comes before the
// visuals call; other entries are dropped.
std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : test::Journal())
        if (e.starts_with("visuals:") || e.ends_with(":poke") || e.ends_with(":note")) out.push_back(e);
    return out;
}

// A closed window with two hidden children; its events poke and note a Probe.
std::string WindowScene(const char* extraComponent) {
    // extraComponent is pasted in front of the window's own component, so it must be empty or end
    // with a comma, or the JSON breaks.
    return std::string(R"({"objects": [
      {"id": "sink", "name": "Sink", "components": [{"type": "Probe", "fields": {"label": "sink"}}]},
      {"name": "Window", "components": [)") + extraComponent + R"({"type": "InventoryWindow", "fields": {"toggleKey": "I",
          "onShown": [{"object": "sink", "component": "Probe", "operation": "Poke"}],
          "onHidden": [{"object": "sink", "component": "Probe", "operation": "Note"}]}}],
       "children": [{"name": "Slots", "active": false}, {"name": "Title", "active": false}]}]})";
}

TEST(InventoryWindow, ShowAndHideRaiseEventsAndMoveTheContent) {
    struct Case {
        const char* what;
        const char* extraComponent;
        std::vector<std::string> shown, hidden;
        bool childrenFollow;
    };
    const Case cases[] = {
        {"without a visuals handler", "", {"sink:poke"}, {"sink:note"}, true},
        {"with a visuals handler", R"({"type": "FadeVisuals"}, )", {"sink:poke", "visuals:show"}, {"sink:note", "visuals:hide"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestHost host;
        // Registered before the load, since the second case's scene names this type.
        host->GetTypes().Add<FadeVisuals>();
        host.WriteAsset("scenes/S.json", WindowScene(c.extraComponent));
        ASSERT_TRUE(host->LoadScene("S"));
        ASSERT_THAT(host.TakeLog(), IsEmpty());
        engine::GameObject& window = *host->Find("Window");
        auto* w = window.GetComponent<platform::InventoryWindow>();
        int listened = 0;
        w->AddShowListener([&] { ++listened; });
        auto childrenActive = [&] { return window.Child(0).ActiveSelf() && window.Child(1).ActiveSelf(); };

        // Without this the second case would still see the first one's sink:poke and sink:note.
        test::Journal().clear();
        w->Show();
        w->Show();  // already open: no second event
        EXPECT_TRUE(w->IsOpen());
        EXPECT_EQ(Events(), c.shown);
        EXPECT_EQ(listened, 1);
        EXPECT_EQ(childrenActive(), c.childrenFollow);

        // The handler's window leaves its children as they are, whatever they are.
        w->SetChildrenActive(true);
        // Both children are active by now in either case, so Hide() has something to switch off:
        // without a handler they end inactive, with one they stay active.
        test::Journal().clear();
        w->Hide();
        w->Hide();
        EXPECT_FALSE(w->IsOpen());
        EXPECT_EQ(Events(), c.hidden);
        EXPECT_EQ(childrenActive(), !c.childrenFollow);
    }
}

TEST(InventoryWindow, ToggleKeyOpensAndClosesAndABadKeyNameIsOneLine) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", WindowScene(""));
    ASSERT_TRUE(host->LoadScene("S"));
    engine::GameObject& window = *host->Find("Window");
    engine::Input& input = host->GetInput();
    for (bool expected : {true, false}) {
        input.PressKey(engine::Key::I);
        host.Run(1);
        // The key is let go between rounds so that the second round is a new press, which closes
        // the window.
        input.ReleaseKey(engine::Key::I);
        host.Run(1);
        EXPECT_EQ(window.GetComponent<platform::InventoryWindow>()->IsOpen(), expected);
        EXPECT_EQ(window.Child(0).ActiveSelf(), expected);
    }

    host.WriteAsset("scenes/Bad.json", R"({"objects": [{"name": "Window",
        "components": [{"type": "InventoryWindow", "fields": {"toggleKey": "Inventory"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Bad"));
    host.Run(2);
    // The log was not taken earlier in this test, so the single line also shows that the first
    // scene logged nothing.
    EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr("Window/InventoryWindow: toggleKey: no key named \"Inventory\"")));
}

}  // namespace
