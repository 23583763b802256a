/*
 * Tests the frame-time statistics on a few hand-made frames, and the preparation of a scratch copy
 * of the world assets on a small asset tree built in a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/measure/FrameTimes.h"
#include "app/measure/WorldAssets.h"
#include "engine/data/Json.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

TEST(FrameTimes, FramesPerSecondOverAllFramesAndMediansOfEachPart) {
    app::FrameTimes t;
    // Without frames both results are 0 instead of a division by zero.
    EXPECT_EQ(t.FramesPerSecond(), 0);
    EXPECT_EQ(t.MedianTotal(), 0);
    // A stall in one frame moves the rate but not the medians.
    t.Add({0.002, 0.004, 0.010, 0.004});
    t.Add({0.001, 0.003, 0.012, 0.006});
    t.Add({0.003, 0.005, 0.500, 0.002});
    // The frames last 0.020, 0.022 and 0.510 seconds, 0.552 together.
    EXPECT_DOUBLE_EQ(t.FramesPerSecond(), 3 / 0.552);
    const app::FrameSplit m = t.Medians();
    // Each part has its own median, so the four values need not come from one frame: game is from
    // the first, finish from the second.
    EXPECT_DOUBLE_EQ(m.game, 0.002);
    EXPECT_DOUBLE_EQ(m.draw, 0.004);
    EXPECT_DOUBLE_EQ(m.finish, 0.012);
    EXPECT_DOUBLE_EQ(m.present, 0.004);
    EXPECT_DOUBLE_EQ(t.MedianTotal(), 0.022);
    // An even count takes the mean of the two middle frames.
    t.Add({0.001, 0.001, 0.001, 0.001});
    // The new frame lasts 0.004, so the sorted totals are 0.004, 0.020, 0.022 and 0.510.
    EXPECT_DOUBLE_EQ(t.MedianTotal(), (0.020 + 0.022) / 2);

    std::ostringstream out;
    t.Print("map 256", out);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the line and leaves the rest open. The rate is 4 / 0.556.
    EXPECT_EQ(out.str().rfind("map 256: 7.2 fps over 4 frames, median frame 21.00 ms (game 1.50", 0), 0u) << out.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(WorldAssets, ScratchCopyResizesTheMapStopsTheSkyAndLinksTheRest) {
    test::TempDir dir;
    const fs::path real = dir.Path() / "real";
    Write(real / "templates" / "Tree.json", "{}");
    Write(real / "scenes" / "Menu.json", R"({"objects": []})");
    // The sky sits in a child object, so the change has to reach below the top level.
    Write(real / "scenes" / "World.json", R"({"objects": [
        {"name": "Map", "components": [{"type": "MapController", "fields": {"endPos": [255, 0, 255]}}]},
        {"name": "Env", "children": [
            {"name": "Sky", "components": [{"type": "SkyRenderer", "fields": {"dayLengthMinutes": 20}}]}]}]})");

    std::string error;
    const auto copy = app::PrepareWorldAssets(real, 1024, dir.Path() / "copy", error);
    ASSERT_TRUE(copy) << error;
    EXPECT_TRUE(fs::is_symlink(*copy / "templates"));
    EXPECT_TRUE(fs::exists(*copy / "templates" / "Tree.json"));
    EXPECT_TRUE(fs::exists(*copy / "scenes" / "Menu.json"));
    std::ifstream in(*copy / "scenes" / "World.json");
    const engine::Json scene = engine::Json::parse(in);
    // The end position is one less than the size asked for: 1024 gives 1023.
    EXPECT_EQ(scene["objects"][0]["components"][0]["fields"]["endPos"], engine::Json({1023, 0, 1023}));
    // At more than 100000 minutes a day, a minute of measuring moves the sky by less than 0.00001
    // of a day.
    EXPECT_GT(scene["objects"][1]["children"][0]["components"][0]["fields"]["dayLengthMinutes"].get<double>(), 1e5);
    // The real scene is untouched, and a second copy replaces the first.
    std::ifstream original(real / "scenes" / "World.json");
    EXPECT_EQ(engine::Json::parse(original)["objects"][0]["components"][0]["fields"]["endPos"][0], 255);
    // The target directory still holds the first copy, which must not make this call fail.
    ASSERT_TRUE(app::PrepareWorldAssets(real, 256, dir.Path() / "copy", error)) << error;

    fs::remove(real / "scenes" / "World.json");
    EXPECT_FALSE(app::PrepareWorldAssets(real, 256, dir.Path() / "other", error));
    EXPECT_NE(error.find("cannot read the world scene"), std::string::npos) << error;
}

}  // namespace
