#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/Frontend.h"
#include "app/measure/WorldAssets.h"
#include "app/render/Image.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/input/InputScript.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/settings/Settings.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// The world scene as a returning player sees it (consent given, a farmer chosen, Play
// pressed) at the given hour, on a map just larger than the farm, drawn offscreen at 320 x 180 after `frames`
// frames with `events` played after Play; every log line is kept.
struct Shot {
    app::Image picture;
    std::vector<std::string> log;
};

Shot DrawWorld(double hour, const std::string& events = "", int frames = 20, const std::string& sceneName = "World") {
    Shot shot;
    test::TempDir scratch, data;
    std::string error;
    const auto assets = app::PrepareWorldAssets(HOMESTEAD_ASSETS_DIR, 140, scratch.Path() / "assets", error);
    EXPECT_TRUE(assets) << error;
    if (!assets) return shot;
    for (const char* name : {"World", "Meadow"}) {
        const fs::path file = *assets / "scenes" / (std::string(name) + ".json");
        std::ifstream in(file);
        engine::Json scene = engine::Json::parse(in);
        // The scenes' sky is the shared template: its clock is set through the instance.
        for (engine::Json& o : scene["objects"])
            if (o.value("template", "") == "sky/Sky")
                o["components"].push_back({{"type", "SkyRenderer"}, {"fields", {{"startTime", hour}}}});
        std::ofstream(file) << scene.dump();
    }
    auto window = app::Window::Open({.size = {320, 180}, .offscreen = true}, error);
    EXPECT_TRUE(window) << error;
    if (!window) return shot;
    auto host = test::MakeTestHost(*assets, data.Path(), 1);
    host->GetLog().AddListener([&shot](std::string_view line) { shot.log.emplace_back(line); });
    for (const char* key : {"gdpr_accept", "character_selected"}) host->GetSettings().SetInt(key, 1);
    auto script = engine::InputScript::Parse(
        engine::Json::parse(R"({"events": [{"at": 0.02, "pointer": [160, 91], "button": 0})" + events + "]}"), error);
    EXPECT_TRUE(script) << error;
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    {
        app::Frontend frontend(*host, *window, std::nullopt);
        EXPECT_TRUE(host->LoadScene(sceneName));
        for (int i = 0; i < frames; ++i) frontend.Frame(1.0f / 60);
        shot.picture = frontend.Capture();
        host->Shutdown();
    }
    if (const char* keep = std::getenv("HOMESTEAD_KEEP_PICTURES")) {
        static int n = 0;
        shot.picture.WritePng(fs::path(keep) / ("world-" + std::to_string(n++) + ".png"), error);
    }
    return shot;
}

double MeanBrightness(const app::Image& image) {
    double sum = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        sum += 0.299 * image.rgba[i] + 0.587 * image.rgba[i + 1] + 0.114 * image.rgba[i + 2];
    return image.rgba.empty() ? 0 : sum / double(image.rgba.size() / 4);
}

bool Greenish(glm::u8vec4 c) { return c.g > 60 && c.g > c.r + 15 && c.g > c.b + 15; }

// Noon shows green ground under the farmer; night stays readable (at least a fifth of noon's
// light); neither start misses a picture, a model or a texture.
TEST(WorldPictures, NoonIsGreenAndNightStaysReadable) {
    const Shot noon = DrawWorld(0.5), night = DrawWorld(0.95);
    ASSERT_EQ(noon.picture.width, 320);
    EXPECT_TRUE(Greenish(noon.picture.At(160, 150))) << "the ground in front of the farmer";
    const double day = MeanBrightness(noon.picture), dark = MeanBrightness(night.picture);
    EXPECT_GT(day, 60);
    EXPECT_GE(dark * 5, day) << "night " << dark << " against noon " << day;
    EXPECT_LT(dark, day) << "night is still darker than noon";
    for (const Shot* s : {&noon, &night})
        for (const std::string& line : s->log)
            EXPECT_EQ(line.find("cannot load"), std::string::npos) << line;
}

// The bag opens over the world: opaque, with an icon drawn in the first slot (the start's
// wood) and its name under it; no picture is missing.
TEST(WorldPictures, BagShowsIconsOpaquely) {
    const Shot bag = DrawWorld(0.5, R"(, {"at": 0.15, "pointer": [301, 12], "button": 0})", 40);
    ASSERT_EQ(bag.picture.width, 320);
    for (const std::string& line : bag.log) EXPECT_EQ(line.find("cannot load"), std::string::npos) << line;
    // Slot 0 spans about x 97-125, y 67-95 at this size; its plate is a flat grey, the
    // wood's icon a brown stick in the middle of it.
    const glm::u8vec4 plate = bag.picture.At(100, 70);
    EXPECT_NEAR(plate.r, plate.g, 8) << "the slot's grey plate";
    int brown = 0;
    for (int y = 68; y < 90; ++y)
        for (int x = 99; x < 124; ++x)
            if (const glm::u8vec4 c = bag.picture.At(x, y); c.r > c.b + 20 && c.r > plate.r) ++brown;
    EXPECT_GT(brown, 6) << "the wood's icon";
    // The panel hides the world behind it: two points of the panel's edge are the same colour.
    EXPECT_EQ(bag.picture.At(92, 120), bag.picture.At(228, 120));
}

struct Region {
    int x0 = 0, y0 = 0, x1 = 320, y1 = 180;  // top-left coordinates, the end excluded
};

int Count(const app::Image& image, bool (*test)(glm::u8vec4), Region r) {
    int n = 0;
    for (int y = r.y0; y < std::min(r.y1, image.height); ++y)
        for (int x = r.x0; x < std::min(r.x1, image.width); ++x) n += test(image.At(x, y)) ? 1 : 0;
    return n;
}

// The other pictures of the README, each with what shows it is the right one: the house's
// wooden floor, the meadow's flowers, build mode's green preview, the crafting list's icons,
// dusk between noon and night. None of them misses a picture, a model or a texture.
TEST(WorldPictures, HouseMeadowBuildCraftingAndDuskShowWhatTheyShould) {
    struct Case {
        const char* what;
        Shot shot;
        bool (*test)(glm::u8vec4);
        int atLeast;
        Region region{};
    };
    const Case cases[] = {
        {"the house's wooden floor", DrawWorld(0.5, R"(, {"from": 0.1, "to": 3.7, "axis": "Vertical", "value": 1})", 270),
         [](glm::u8vec4 c) { return c.r > 120 && c.r > c.g + 20 && c.g > c.b + 15; }, 320 * 180 / 4},
        {"the meadow's flowers", DrawWorld(0.45, "", 20, "Meadow"),
         [](glm::u8vec4 c) { return (c.r > 170 && c.g < 110 && c.b < 110) || (c.b > 170 && c.r < 140) || (c.r > 200 && c.g > 170 && c.b < 90); },
         20},
        {"build mode's green preview", DrawWorld(0.5, R"(, {"at": 0.15, "pointer": [267, 12], "button": 0}, {"at": 0.3, "pointer": [286, 93], "button": 0})", 40),
         [](glm::u8vec4 c) { return c.g > 50 && c.r < 30 && c.b < 30; }, 30},
        {"the crafting list's icons", DrawWorld(0.5, R"(, {"at": 0.15, "key": "C"})", 30),
         [](glm::u8vec4 c) { return c.r > c.b + 40 && c.r > 80; }, 20, Region{70, 45, 80, 145}},
    };
    for (const Case& c : cases) {
        EXPECT_GE(Count(c.shot.picture, c.test, c.region), c.atLeast) << c.what;
        for (const std::string& line : c.shot.log) EXPECT_EQ(line.find("cannot load"), std::string::npos) << c.what << ": " << line;
    }
    const double noon = MeanBrightness(DrawWorld(0.5).picture), dusk = MeanBrightness(DrawWorld(0.77).picture);
    EXPECT_LT(dusk, noon);
    EXPECT_GE(dusk * 5, noon) << "dusk is readable too";
}

// The crafting list scrolled a notch: the entries go on inside their window and nothing of
// them shows above it, between the heading and the window's top edge, where the panel is.
TEST(WorldPictures, TheScrolledCraftingListStaysInItsWindow) {
    const Shot shot = DrawWorld(0.5, R"(, {"at": 0.15, "key": "C"}, {"at": 0.25, "pointer": [100, 100]},
                                         {"from": 0.3, "to": 0.32, "axis": "Scroll", "value": -1})", 40);
    ASSERT_EQ(shot.picture.width, 320);
    // The entries' grey plates: at this size the window spans about x 69-133 from y 45 down.
    auto plate = [](glm::u8vec4 c) { return c.r > 60 && c.r < 95 && std::abs(int(c.r) - int(c.g)) < 6 && c.b + 12 > c.r; };
    EXPECT_GE(Count(shot.picture, plate, Region{72, 50, 130, 140}), 1000) << "the list shows in its window";
    EXPECT_EQ(Count(shot.picture, plate, Region{72, 32, 130, 44}), 0) << "nothing of it above the window";
}

}  // namespace
