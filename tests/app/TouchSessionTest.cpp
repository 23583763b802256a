#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "support/DumpSearch.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// Six seconds of the world in the headless runner on the touch layer's 1280 x 720 screen,
// after Play and with the apple seed in hand at 2.8 s, with the script's own events added.
std::string Play(const fs::path& dir, const std::string& name, const std::string& events) {
    const fs::path data = dir / name, script = dir / (name + ".json"), dump = dir / (name + "-dump.json");
    fs::create_directories(data);
    std::ofstream(data / "settings.txt")
        << "homestead-settings 1\ngdpr_accept\t1\ncharacter_selected\t1\ncharacter_id\t1\nend 3\n";
    std::ofstream(script) << R"({"events": [{"at": 0.05, "pointer": [640, 363], "button": 0},)"
                          << R"({"at": 2.8, "key": "6"})" << events << "]}";
    const std::string command = std::string(HOMESTEAD_BINARY) + " --headless --quiet --scene World --seconds 6 --data-dir " +
                                data.string() + " --input " + script.string() + " --dump " + dump.string();
    EXPECT_TRUE(test::RunLogged(command, dir / (name + ".log")));
    std::stringstream text;
    text << std::ifstream(dump).rdbuf();
    return text.str();
}

using test::DumpFields;
using test::DumpObject;

// A session played with fingers alone (tests/data/input/touch-session.json): the stick walks
// the farmer forwards, Use tries the seed in hand on the ground ahead, Bag opens the bag, and a pinch with a twist
// brings the camera nearer and turns it; each shows in the state dump, against the same run
// without the touches.
TEST(TouchSession, StickUseBagAndPinchEachShowInTheDump) {
    test::TempDir dir;
    std::ifstream file(fs::path(HOMESTEAD_TEST_DATA_DIR) / "input" / "touch-session.json");
    const engine::Json session = engine::Json::parse(file);
    std::string touches;
    for (const engine::Json& e : session["events"])
        if (e.contains("finger") || e.contains("pinch")) touches += "," + e.dump();
    const std::string playedText = Play(dir.Path(), "touch", touches), stillText = Play(dir.Path(), "still", "");
    const engine::Json played = engine::Json::parse(playedText), still = engine::Json::parse(stillText);

    EXPECT_GT(DumpObject(played, "Player")["position"][2].get<float>(), DumpObject(still, "Player")["position"][2].get<float>() + 1)
        << "the stick pushed up walks forwards";
    EXPECT_GT(DumpFields(played, "Player", "ToolUse")["_readyAt"].get<float>(), 0) << "Use was pressed";
    EXPECT_EQ(DumpFields(still, "Player", "ToolUse")["_readyAt"].get<float>(), 0);
    // The seed tried the ground ahead, and the farm said why it cannot grow there.
    const std::string said = "Seeds go on tilled ground";
    EXPECT_NE(playedText.find(said), std::string::npos);
    EXPECT_EQ(stillText.find(said), std::string::npos);
    EXPECT_TRUE(DumpFields(played, "InventoryWindow", "UIAnimatedWindow")["open"].get<bool>());
    EXPECT_FALSE(DumpFields(still, "InventoryWindow", "UIAnimatedWindow")["open"].get<bool>());
    const engine::Json camera = DumpFields(played, "Main Camera", "CameraController");
    const engine::Json resting = DumpFields(still, "Main Camera", "CameraController");
    EXPECT_LT(camera["_distance"].get<float>(), resting["_distance"].get<float>()) << "fingers spreading zoom in";
    EXPECT_NE(camera["_yaw"].get<float>(), resting["_yaw"].get<float>()) << "a twist turns the camera";
}

// Touches that make no sense change nothing at all: the dump is the untouched run's, byte for
// byte. A touch off the screen and its motion, a finger lifted that never went down, pinches of
// no distance, and far more fingers in one frame than the layer takes.
TEST(TouchSession, NonsenseTouchesLeaveTheGameAsItWas) {
    test::TempDir dir;
    std::string nonsense = R"(,{"at": 1.0, "finger": 1, "down": [1.5, -0.2]},{"at": 1.1, "finger": 1, "move": [0.5, 0.5]})"
                           R"(,{"at": 1.2, "finger": 4, "up": [0.5, 0.5]},{"at": 1.3, "pinch": 0},{"at": 1.4, "pinch": 0, "twist": 0})";
    for (int finger = 10; finger < 200; ++finger)
        nonsense += R"(,{"at": 1.5, "finger": )" + std::to_string(finger) + R"(, "up": [0.5, 0.5]})";
    EXPECT_EQ(Play(dir.Path(), "nonsense", nonsense), Play(dir.Path(), "still", ""));
}

}  // namespace
