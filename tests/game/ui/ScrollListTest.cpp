#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Host.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ScrollList.h"
#include "support/TestHost.h"

namespace {

using ::testing::IsEmpty;

// On the default 1280 x 720 screen, a window (540..740 across, 360..460 up) with a mask onto
// a list of five 40-high buttons, Entry0 to Entry4, stacked from its top without spacing: two
// and a half entries show and the 200-unit list scrolls by up to 100.
struct ScrollFixture {
    ScrollFixture() {
        std::string entries;
        for (int i = 0; i < 5; ++i)
            entries += std::string(i ? "," : "") + R"({"name": "Entry)" + std::to_string(i) + R"(", "components": [
                {"type": "UiRect", "fields": {"size": [200, 40]}}, {"type": "UiImage"}, {"type": "UiButton"}]})";
        host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"id": "window", "name": "Window", "components": [
               {"type": "UiRect", "fields": {"size": [200, 100], "position": [0, 50]}}, {"type": "UiMask"},
               {"type": "ScrollList", "fields": {"content": "list", "bar": "thumb", "step": 30}}],
             "children": [
               {"id": "list", "name": "List", "components": [
                  {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]}},
                  {"type": "StackLayout", "fields": {"spacing": 0}}], "children": [)" + entries + R"(]},
               {"id": "thumb", "name": "Thumb", "components": [{"type": "UiRect", "fields": {"size": [6, 10]}}]}]}]}]})");
        EXPECT_TRUE(host->LoadScene("S"));
        host.Run(1);
        EXPECT_THAT(host.TakeLog(), IsEmpty());
        scroll = host->FindComponent<Sim::ScrollList>();
    }
    engine::Input& In() { return host->GetInput(); }
    // A notch (1 up, -1 down) a frame, for some frames.
    void Wheel(glm::vec2 at, float notch, int frames = 1) {
        In().SetPointer(at);
        In().SetAxis("Scroll", notch);
        host.Run(frames);
        In().SetAxis("Scroll", 0);
        host.Run(1);
    }
    // The entry the interface finds at a point, or "" for none or another object.
    std::string EntryAt(glm::vec2 at) {
        const engine::GameObject* hit = host->FindSystem<engine::UiSystem>()->WidgetAt(at);
        return hit && hit->Name().starts_with("Entry") ? hit->Name() : "";
    }
    float Top(const char* name) { return host->Find(name)->GetComponent<engine::UiRect>()->GetScreenRect().Max().y; }

    test::TestHost host;
    Sim::ScrollList* scroll = nullptr;
};

TEST(ScrollList, TheWheelOverTheWindowScrollsWithinTheListsEnds) {
    ScrollFixture f;
    EXPECT_EQ(f.scroll->MostOffset(), 100);
    EXPECT_EQ(f.Top("Entry0"), 460) << "a list starts at its top";
    struct Step {
        const char* what;
        glm::vec2 at;
        float notch;
        int frames;
        float offset;
    };
    for (const Step s : {Step{"a notch down", {640, 400}, -1, 1, 30}, Step{"outside the window nothing", {640, 200}, -1, 3, 30},
                         Step{"past the end it stops", {640, 400}, -1, 3, 100}, Step{"a notch back up", {640, 400}, 1, 1, 70},
                         Step{"past the top it stops", {640, 400}, 1, 4, 0}}) {
        f.Wheel(s.at, s.notch, s.frames);
        EXPECT_EQ(f.scroll->Offset(), s.offset) << s.what;
        EXPECT_EQ(f.Top("Entry0"), 460 + s.offset) << s.what << ": the list moved with it";
    }
}

// The list follows a drag that starts on it, and only while the button is held; the thumb
// is half the window long (the window shows half the list) and moves along with the list.
TEST(ScrollList, ADragPullsTheListAlongAndTheThumbShowsWhere) {
    ScrollFixture f;
    engine::GameObject& thumbObject = *f.host->Find("Thumb");
    auto& thumb = *thumbObject.GetComponent<engine::UiRect>();
    EXPECT_EQ(thumb.GetScreenRect().size.y, 50);
    EXPECT_EQ(thumb.GetScreenRect().Max().y, 460);
    f.In().SetPointer({640, 380});
    f.In().PressButton(0);
    f.host.Run(1);
    f.In().SetPointer({640, 420});  // pulled 40 up
    f.host.Run(1);
    EXPECT_EQ(f.scroll->Offset(), 40);
    EXPECT_EQ(thumb.GetScreenRect().Max().y, 440) << "a fifth of the list is above the window";
    f.In().ReleaseButton(0);
    f.host.Run(1);
    f.In().SetPointer({640, 300});  // moving after letting go changes nothing
    f.host.Run(1);
    EXPECT_EQ(f.scroll->Offset(), 40);

    // A list that fits: the thumb goes, and the list stands at its top.
    for (const char* name : {"Entry2", "Entry3", "Entry4"}) f.host->Find(name)->SetActive(false);
    f.host.Run(1);
    EXPECT_EQ(f.scroll->Offset(), 0);
    EXPECT_FALSE(thumbObject.ActiveSelf());
}

// What the list scrolled out of the window is not there for the pointer, nor drawn; what is
// half in is drawn cut to the window.
TEST(ScrollList, WhatLiesOutsideTheWindowIsNeitherHitNorDrawnWhole) {
    ScrollFixture f;
    EXPECT_EQ(f.EntryAt({640, 440}), "Entry0");
    EXPECT_EQ(f.EntryAt({640, 330}), "") << "Entry3 lies below the window";
    f.Wheel({640, 400}, -1, 4);  // to the end: Entry2 (420..460) at the top
    EXPECT_EQ(f.EntryAt({640, 440}), "Entry2");
    EXPECT_EQ(f.EntryAt({640, 500}), "") << "Entry0 and Entry1 lie above the window";
    EXPECT_EQ(f.EntryAt({640, 370}), "Entry4");

    std::vector<engine::UiDrawItem> drawn;
    f.host->FindSystem<engine::UiSystem>()->Collect(drawn);
    ASSERT_EQ(drawn.size(), 3u) << "Entry2 to Entry4; Entry0 and Entry1 are wholly out";
    for (const engine::UiDrawItem& item : drawn) {
        EXPECT_TRUE(item.clipped);
        EXPECT_EQ(item.clip.min, glm::vec2(540, 360));
        EXPECT_EQ(item.clip.size, glm::vec2(200, 100));
    }
}

}  // namespace
