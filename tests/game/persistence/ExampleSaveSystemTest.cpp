/*
 * Runs a scene with a single ExampleSaveSystem and checks that the saved value comes back into the
 * log and stands in the file on disk.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/save/SaveSystem.h"
#include "support/TestHost.h"

using ::testing::ElementsAre;

namespace {

TEST(ExampleSaveSystemTest, SavesThreeLoadsItBackAndLogsIt) {
    test::TestHost host;
    host.WriteAsset("scenes/Sample.json", R"({"objects": [{"name": "Sample", "components": [{"type": "ExampleSaveSystem"}]}]})");
    ASSERT_TRUE(host->LoadScene("Sample"));
    // Drops the lines logged so far, so that the 3 can be expected alone.
    host.TakeLog();
    auto& saves = platform::SaveSystem::Of(*host);
    for (int frame = 0; frame < 3; ++frame) {  // the save, then the load, each one completion
        host.Run(1);
        saves.WaitIdle();
    }
    host.Run(1);
    EXPECT_THAT(host.TakeLog(), ElementsAre("3"));
    std::ifstream in(host.DataDir() / "data" / "saves" / "save.json");
    std::stringstream text;
    text << in.rdbuf();
    // The file holds a JSON string, not the number 3.
    EXPECT_EQ(engine::Json::parse(text.str()), "3");
    EXPECT_FALSE(std::filesystem::exists(host.DataDir() / "data" / "saves" / "Save.json"));
}

}  // namespace
