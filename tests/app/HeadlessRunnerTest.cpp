/*
 * Runs the game without a window through the app's own entry points and checks what comes out. The
 * options come from the real command-line parser, each run writes a JSON dump into a temporary
 * folder, and the dumps are compared as raw text. Bad arguments are tried on the parser directly,
 * and the built binary is started through the shell for its exit codes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "support/TestHost.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Data folder and dump file are both named after the run, so runs sharing one TempDir neither load
// each other's saved data nor overwrite each other's dump.
app::Options Headless(const test::TempDir& dir, const std::string& name, std::uint64_t seed) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--scene", "Demo", "--seconds", "4", "--seed", std::to_string(seed),
                                    "--data-dir", (dir.Path() / name).string(), "--dump",
                                    (dir.Path() / (name + ".json")).string(), "--quiet"},
                                   error);
    EXPECT_TRUE(o) << error;
    o->assetsDir = HOMESTEAD_ASSETS_DIR;
    return *o;
}

TEST(HeadlessRunner, SameSeedGivesIdenticalDumps) {
    test::TempDir dir;
    std::ostringstream out;
    ASSERT_EQ(app::RunHeadless(Headless(dir, "a", 9), out), 0);
    ASSERT_EQ(app::RunHeadless(Headless(dir, "b", 9), out), 0);
    ASSERT_EQ(app::RunHeadless(Headless(dir, "c", 10), out), 0);
    const std::string a = Read(dir.Path() / "a.json"), b = Read(dir.Path() / "b.json"), c = Read(dir.Path() / "c.json");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the demo places its crates at random";
    const auto dump = engine::Json::parse(a);
    EXPECT_EQ(dump["scene"], "Demo");
    // Four seconds at 60 frames a second: 4 * 60 = 240.
    EXPECT_EQ(dump["frame"], 240);
    EXPECT_EQ(dump["time"], 4.0);
}

TEST(HeadlessRunner, CommandLineErrors) {
    // 1e308 still fits a double, so it takes a range check, not a number parser, to refuse it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seconds"}, {"--seconds", "-1"}, {"--seconds", "1e308"}, {"--seed", "x"},
          {"--fps", "0"}, {"--bogus"}, {"--data-dir", ""}, {"--size", "1280"}, {"--size", "10x10"},
          {"--size", "1280x"}, {"--size", "9000x720"}}) {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(args, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(HeadlessRunner, BinaryAnswersHelpAndVersion) {
    EXPECT_EQ(std::system(HOMESTEAD_BINARY " --help > /dev/null"), 0);
    EXPECT_EQ(std::system(HOMESTEAD_BINARY " --version > /dev/null"), 0);
    EXPECT_NE(std::system(HOMESTEAD_BINARY " --nonsense > /dev/null 2>&1"), 0);
}

}  // namespace
