/*
 * Records play sessions, runs them again from the replay file and compares how they ended. Scripts
 * of timed events go in through --input, --record writes the replay, --replay plays it, and --dump
 * writes the final state that the tests compare or search. Most runs call RunHeadless in this
 * process, while the touch layout test starts the real program. The working files live in a
 * temporary folder per test, and runs that share a data folder there build on each other.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "support/DumpSearch.h"
#include "support/TestHost.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A file that cannot be opened reads as an empty string, without an error. The tests therefore
// check a run's exit code before they compare the files it wrote.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a run opens it. The folder must exist already.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A data folder of a player who gave consent and chose a farmer, so a session starts at Play.
void ReturningPlayer(const std::filesystem::path& data) {
    // Write does not create folders, so this has to come first.
    std::filesystem::create_directories(data);
    Write(data / "settings.txt",
          "homestead-settings 1\ngdpr_accept\t1\ncharacter_selected\t1\ncharacter_id\t1\nend 3\n");
}

// Two dumps alike, or the first line where they part: a diff of two whole dumps takes more
// memory than a test machine has.
::testing::AssertionResult SameDump(const std::string& played, const std::string& replayed) {
    // The whole texts are compared first; the line by line walk below serves just to find the
    // place to report.
    if (played == replayed) return ::testing::AssertionSuccess();
    std::istringstream a(played), b(replayed);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = bool(std::getline(a, lineA)), moreB = bool(std::getline(b, lineB));
        if (lineA != lineB || moreA != moreB)
            return ::testing::AssertionFailure() << "line " << line << ": played " << lineA << ", replayed " << lineB;
    }
}

app::Options Command(std::vector<std::string> args) {
    // --quiet matters to the test of bad replays, which counts the lines a run prints.
    args.insert(args.begin(), {"--headless", "--quiet"});
    std::string error;
    auto o = app::ParseCommandLine(args, error);
    EXPECT_TRUE(o) << error;
    // Set after parsing, so it replaces whatever assets folder the parser left in the options.
    o->assetsDir = HOMESTEAD_ASSETS_DIR;
    return *o;
}

// The player's session: through the title, into the bag, a walk, a save, the pause menu and
// back. The second session starts from what the first one left in the data directory.
constexpr const char* kSession = R"({"events": [
    {"at": 0.2, "pointer": [640, 232], "button": 0}, {"at": 0.4, "pointer": [640, 190], "button": 0},
    {"at": 0.6, "pointer": [640, 360], "button": 0}, {"at": 0.8, "key": "I"}, {"at": 1.2, "key": "Escape"},
    {"from": 1.5, "to": 2.5, "axis": "Vertical", "value": 1}, {"at": 2.6, "key": "5"}, {"at": 2.7, "key": "F1"},
    {"at": 2.9, "key": "Escape"}, {"at": 3.2, "pointer": [100, 100]}, {"at": 3.4, "key": "Escape"}]})";

TEST(Replay, ARecordedSessionPlaysAgainToTheSameDump) {
    test::TempDir dir;
    const auto d = dir.Path();
    Write(d / "session.json", kSession);
    const std::string data = (d / "player").string();
    // Both rounds share one data folder. The first starts with none of its own files there; the
    // second starts from the save and settings the first left, so the replay has to carry such
    // files too.
    for (const char* name : {"first", "second"}) {
        const std::string rec = (d / (std::string(name) + ".replay")).string();
        std::ostringstream out;
        ASSERT_EQ(app::RunHeadless(Command({"--seconds", "4", "--data-dir", data, "--input", (d / "session.json").string(),
                                        "--record", rec, "--dump", rec + ".dump"}),
                                   out), 0) << out.str();
        // Taken between the session and its replay. The replay is given the same data folder, and
        // the comparison below shows that it left the player's save as it was.
        const std::string saves = Read(d / "player" / "saves" / "Save.json");
        // Neither --input nor --seconds is passed: the events and the length of the session have
        // to come from the replay itself.
        ASSERT_EQ(app::RunHeadless(Command({"--replay", rec, "--data-dir", data, "--dump", rec + ".again"}), out), 0)
            << out.str();
        EXPECT_TRUE(SameDump(Read(rec + ".dump"), Read(rec + ".again"))) << name;
        EXPECT_EQ(Read(d / "player" / "saves" / "Save.json"), saves) << "the replay ran elsewhere";
    }
    // Equal dumps alone would not tell where the starting save came from; this looks for it inside
    // the replay file.
    const auto second = engine::Json::parse(Read(d / "second.replay"));
    EXPECT_TRUE(second["files"].contains("saves/Save.json")) << "the second session starts from the first's saves";
}

// A session of fingers and keys that also moves the camera: the touch session (the stick, Use,
// Bag, a pinch with a twist) and Q held to turn. Played again, it ends where it ended, camera
// and all.
TEST(Replay, ASessionThatTurnsAndZoomsTheCameraPlaysAgainToTheSameDump) {
    test::TempDir dir;
    const auto d = dir.Path();
    ReturningPlayer(d / "player");
    std::ifstream file(std::filesystem::path(HOMESTEAD_TEST_DATA_DIR) / "input" / "touch-session.json");
    engine::Json session = engine::Json::parse(file);
    // Q is held from 5.2 to 5.6 seconds, within the 6 seconds that the session runs.
    session["events"].push_back({{"from", 5.2}, {"to", 5.6}, {"key", "Q"}});
    Write(d / "session.json", session.dump());
    const std::string rec = (d / "session.replay").string();
    std::ostringstream out;
    ASSERT_EQ(app::RunHeadless(Command({"--scene", "World", "--seconds", "6", "--data-dir", (d / "player").string(),
                                        "--input", (d / "session.json").string(), "--record", rec, "--dump", rec + ".dump"}),
                               out), 0) << out.str();
    // No scene, data folder or input is named here, so the replay has to supply what the session
    // started from.
    ASSERT_EQ(app::RunHeadless(Command({"--replay", rec, "--dump", rec + ".again"}), out), 0) << out.str();
    EXPECT_TRUE(SameDump(Read(rec + ".dump"), Read(rec + ".again")));
    // The session did move the camera (a replay that dropped it would differ above).
    const engine::Json camera = test::DumpFields(engine::Json::parse(Read(rec + ".dump")), "Main Camera", "CameraController");
    // Reading the fields below needs the camera's component to have been found in the dump.
    ASSERT_FALSE(camera.is_null());
    EXPECT_LT(camera["_yaw"].get<float>(), -15) << "the twist and Q turned it";
    EXPECT_LT(camera["_distance"].get<float>(), 4.5f) << "the pinch brought it nearer";
}

// Played on the touch controls, the interface takes its touch layout, where the bag's Close
// stands elsewhere than on the desktop: the replay lays the interface out as the session had
// it, so the finger that closed the bag closes it again.
TEST(Replay, ATouchSessionPlaysAgainInTheTouchLayout) {
    test::TempDir dir;
    const auto d = dir.Path();
    ReturningPlayer(d / "player");
    // Play, the touch layer's Bag, then a finger on the bag's Close.
    Write(d / "session.json", R"({"events": [{"at": 0.05, "pointer": [640, 363], "button": 0},
        {"at": 0.5, "finger": 1, "down": [0.937, 0.6]}, {"at": 0.6, "finger": 1, "up": [0.937, 0.6]},
        {"at": 1.5, "finger": 2, "down": [0.74, 0.21]}, {"at": 1.6, "finger": 2, "up": [0.74, 0.21]}]})");
    // Finger positions are fractions of the screen: at 1280 by 720, the touch on Close at (0.74,
    // 0.21) falls at about pixel (947, 151).
    const std::string rec = (d / "session.replay").string();
    // This session runs the built program through the shell, because --touch and --size apply to a
    // real window; its replays below run headless. The program's output goes to run.log, which is
    // shown if the run fails.
    const std::string command = std::string(HOMESTEAD_BINARY) + " --screenshot " + (d / "shot.png").string() +
                                " --frames 150 --scene World --touch --size 1280x720 --data-dir " + (d / "player").string() +
                                " --input " + (d / "session.json").string() + " --record " + rec + " > " +
                                (d / "run.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(d / "run.log");
    const engine::Json replay = engine::Json::parse(Read(rec));
    // Without this field the erase further down would change nothing, and the two replays would be
    // the same.
    ASSERT_TRUE(replay.contains("touchLayout"));
    // Replays a file headless, writes the dump beside it and returns whether the bag's window was
    // open at the end.
    auto bagOpen = [&](const std::string& file) {
        std::ostringstream out;
        EXPECT_EQ(app::RunHeadless(Command({"--replay", file, "--dump", file + ".dump"}), out), 0) << out.str();
        return test::DumpFields(engine::Json::parse(Read(file + ".dump")), "InventoryWindow", "UIAnimatedWindow")["open"];
    };
    EXPECT_EQ(bagOpen(rec), false) << "the finger closed the bag";
    // The counter-check: the same events with just the layout removed leave the bag open, which
    // shows that the recorded layout, and not luck, lets the finger hit Close.
    engine::Json desktop = replay;
    desktop.erase("touchLayout");
    Write(d / "desktop.replay", desktop.dump());
    EXPECT_EQ(bagOpen((d / "desktop.replay").string()), true) << "laid out for the desktop, the finger misses Close";
}

TEST(Replay, ReportAProblemWritesTheReplayAndTheLogIntoOneFile) {
    test::TempDir dir;
    const auto d = dir.Path();
    auto script = engine::Json::parse(kSession);
    // At 3.1 seconds the click falls between the Escape at 2.9, which opens the pause menu, and
    // the one at 3.4. It is appended behind later events, so its time and not its place in the
    // list has to decide when it happens.
    script["events"].push_back({{"at", 3.1}, {"pointer", {640, 280}}, {"button", 0}});  // "Report a problem"
    Write(d / "session.json", script.dump());
    std::ostringstream out;
    ASSERT_EQ(app::RunHeadless(Command({"--seconds", "4", "--data-dir", (d / "player").string(), "--input",
                                        (d / "session.json").string(), "--record", (d / "session.replay").string()}),
                               out), 0);
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(d / "player" / "reports")) reports.push_back(entry.path());
    // One click must give one report, and reports[0] below relies on there being one.
    ASSERT_EQ(reports.size(), 1u);
    const std::string log = Read(d / "player" / "homestead.log");
    EXPECT_THAT(log, HasSubstr("Report written to " + reports[0].string()));
    const auto report = engine::Json::parse(Read(reports[0]));
    EXPECT_THAT(report["log"].get<std::string>(), HasSubstr("Save all"));
    std::ostringstream again;
    // The report itself is passed as the replay, so one file has to serve both as a log to read
    // and as a session to play.
    ASSERT_EQ(app::RunHeadless(Command({"--replay", reports[0].string()}), again), 0);
    // A stream of its own keeps the recording's messages out of this check. The word would tell
    // that the replay was turned down and the run fell back to default values.
    EXPECT_THAT(again.str(), Not(HasSubstr("defaults"))) << again.str();
}

TEST(Replay, ABadReplayGivesOneLineAndTheDefaults) {
    test::TempDir dir;
    const auto d = dir.Path();
    Write(d / "session.json", kSession);
    const std::string good = (d / "good.replay").string();
    std::ostringstream quiet;
    ASSERT_EQ(app::RunHeadless(Command({"--seconds", "1", "--data-dir", (d / "rec").string(), "--input",
                                    (d / "session.json").string(), "--record", good}),
                               quiet), 0);
    // The bad files are made from one good recording, each spoilt in a single way, so a complaint
    // can be traced to that change.
    const std::string text = Read(good);
    auto other = engine::Json::parse(text);
    other["homesteadReplay"] = 2;
    auto nowhere = engine::Json::parse(text);
    nowhere["scene"] = "Nowhere";
    auto layout = engine::Json::parse(text);
    layout["touchLayout"] = {{1, -74}};
    const struct {
        const char* name;
        std::string content;
        const char* says;
    } cases[] = {{"cut short", text.substr(0, text.size() / 2), "cut short"},
                 {"another version", other.dump(), "version 2"},
                 {"no such scene", nowhere.dump(), "\"Nowhere\", which is no scene"},
                 {"a touch layout of negative pixels", layout.dump(), "\"touchLayout\" must be"}};
    for (const auto& c : cases) {
        Write(d / "bad.replay", c.content);
        std::ostringstream out;
        // A bad replay is no failure of the run: it still exits with 0. The scene and length given
        // here take over, which the dump confirms by naming Demo.
        EXPECT_EQ(app::RunHeadless(Command({"--replay", (d / "bad.replay").string(), "--seconds", "0.5", "--scene", "Demo",
                                        "--dump", (d / "bad.dump").string()}),
                                   out), 0) << c.name;
        const std::string said = out.str();
        EXPECT_THAT(said, HasSubstr(c.says)) << c.name;
        // Counting line breaks holds the complaint to a single line, so a parser's longer message
        // or a second warning would fail here.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_EQ(engine::Json::parse(Read(d / "bad.dump"))["scene"], "Demo") << c.name;
    }
}

}  // namespace
