#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/TestHost.h"

namespace {

// A canvas made for 1280 x 720: a fixed-size button in the top-right corner, a bar
// stretched along the bottom edge and a square centred in the bar.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas", "fields": {"referenceSize": [1280, 720], "matchHeight": 0.5}}],
   "children": [
    {"name": "Corner", "components": [{"type": "UiRect", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [200, 80], "position": [-10, -10]}}]},
    {"name": "Bar", "components": [{"type": "UiRect", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 60]}}],
     "children": [
      {"name": "Holder", "children": [
        {"name": "Square", "components": [{"type": "UiRect", "fields": {"size": [20, 20]}},
                                          {"type": "UiText", "fields": {"text": "x", "size": 10}}]}]}]}]}]})";

engine::ScreenRect RectOf(engine::Host& host, const char* name) {
    return host.Find(name)->GetComponent<engine::UiRect>()->GetScreenRect();
}

TEST(UiLayout, PlacesAnchoredAndStretchedRectanglesOnEveryScreen) {
    struct Case {
        const char* screen;
        glm::vec2 size;
        engine::ScreenRect corner, bar, square;
    };
    // The canvas scales with the geometric mean of the two ratios: x1 on the reference and
    // on a portrait phone of the same shape turned, x2 on a landscape screen twice as large.
    const Case cases[] = {
        {"desktop", {1280, 720}, {{1070, 630}, {200, 80}}, {{0, 0}, {1280, 60}}, {{630, 20}, {20, 20}}},
        {"phone landscape", {2560, 1440}, {{2140, 1260}, {400, 160}}, {{0, 0}, {2560, 120}}, {{1260, 40}, {40, 40}}},
        {"phone portrait", {720, 1280}, {{510, 1190}, {200, 80}}, {{0, 0}, {720, 60}}, {{350, 20}, {20, 20}}},
    };
    test::TestHost host;
    host.WriteAsset("scenes/S.json", kScene);
    ASSERT_TRUE(host->LoadScene("S"));
    ASSERT_TRUE(host.TakeLog().empty());
    engine::Screen* screen = engine::Screen::Of(*host);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        screen->SetSize(int(c.size.x), int(c.size.y));
        EXPECT_EQ(RectOf(*host, "Corner"), c.corner);
        EXPECT_EQ(RectOf(*host, "Bar"), c.bar);
        // A plain object between two rectangles does not break the chain of layout.
        EXPECT_EQ(RectOf(*host, "Square"), c.square);
        EXPECT_FLOAT_EQ(host->Find("Square")->GetComponent<engine::UiText>()->ScreenSize(), 10 * c.square.size.x / 20);
    }
}

TEST(UiLayout, NegativeSizeShrinksToNothingInsteadOfTurningOver) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}],
      "children": [{"name": "Thin", "components": [{"type": "UiRect", "fields": {
          "anchorMin": [0, 0], "anchorMax": [0.1, 0.1], "size": [-500, 10], "pivot": [0, 0]}}]}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    const engine::ScreenRect r = RectOf(*host, "Thin");
    EXPECT_EQ(r.size, glm::vec2(0, 82));
    EXPECT_FALSE(r.Contains(r.min));
}

// Played by touch the canvas grows until a 50-unit control takes the pixels a finger needs,
// a hidden button takes no pointer, and a touch layout's size, offset and
// growth apply; off touch every rectangle is its own.
TEST(UiLayout, TouchLayoutGrowsTheCanvasAndChangesOnlyWhatItNames) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UiCanvas", "fields": {"referenceSize": [1280, 720], "touchControlSize": 50}}],
       "children": [
        {"name": "Gone", "components": [{"type": "UiRect", "fields": {"size": [100, 100], "position": [-300, 0]}},
                                        {"type": "UiButton"}, {"type": "UiTouchLayout", "fields": {"hidden": true}}]},
        {"name": "Moved", "components": [{"type": "UiRect", "fields": {"size": [40, 40]}},
                                         {"type": "UiTouchLayout", "fields": {"size": [50, 0], "offset": [10, 0]}}]},
        {"name": "Grown", "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [30, 30]}},
                                         {"type": "UiTouchLayout", "fields": {"scale": 2}}],
         "children": [{"name": "Inner", "components": [{"type": "UiRect", "fields": {"size": [10, 10]}}]}]}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    ASSERT_TRUE(host.TakeLog().empty());
    engine::Screen::Of(*host)->SetSize(1280, 720);
    auto* ui = host->FindSystem<engine::UiSystem>();
    const glm::vec2 gone = RectOf(*host, "Gone").Center();
    host->Frame(0.016f);
    EXPECT_EQ(RectOf(*host, "Moved"), (engine::ScreenRect{{620, 340}, {40, 40}}));
    EXPECT_EQ(RectOf(*host, "Inner"), (engine::ScreenRect{{10, 10}, {10, 10}}));
    EXPECT_NE(ui->WidgetAt(gone), nullptr);

    ui->SetTouchControlPixels(100);  // x2 on this screen
    host->Frame(0.016f);
    EXPECT_EQ(RectOf(*host, "Moved"), (engine::ScreenRect{{610, 320}, {100, 80}}));
    EXPECT_EQ(RectOf(*host, "Grown"), (engine::ScreenRect{{0, 0}, {120, 120}}));
    EXPECT_EQ(RectOf(*host, "Inner"), (engine::ScreenRect{{40, 40}, {40, 40}}));
    EXPECT_EQ(ui->WidgetAt(gone), nullptr);
}

}  // namespace
