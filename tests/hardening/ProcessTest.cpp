// The real game as a process: two on one data folder, stop signals in each mode, kills at
// random moments, and an environment with no home. Each run is short: the world scene starts
// in a fraction of a second.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/TestHost.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the game with args, its output to outFile, in the folder cwd, with environment env
// (the test's own when empty), files no larger than fileLimit bytes when given.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& outFile,
            const std::filesystem::path& cwd, const std::vector<std::string>& env = {}, long fileLimit = -1) {
    std::vector<std::string> all = {HOMESTEAD_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    if (fileLimit >= 0) {
        const rlimit limit{rlim_t(fileLimit), rlim_t(fileLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv, envp;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (env.empty()) ::execv(argv[0], argv.data());
    else ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// The exit code, or 128 + the signal that ended it.
int Wait(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits (bounded) until the game has its log open: by then it holds the data folder.
bool WaitForLog(const std::filesystem::path& data) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Read(data / "homestead.log").find("Ground") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::vector<std::string> Headless(const std::filesystem::path& data, const std::string& seconds) {
    return {"--headless", "--scene", "World", "--seconds", seconds, "--quiet", "--data-dir", data.string()};
}

TEST(Process, ASecondGameOnTheFolderStopsAndTheFirstEndsInOrderOnSigterm) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    auto args = Headless(data, "100000");
    args.insert(args.end(), {"--dump", (dir.Path() / "dump.json").string()});
    const pid_t first = Start(args, dir.Path() / "first.txt", dir.Path());
    ASSERT_TRUE(WaitForLog(data)) << Read(dir.Path() / "first.txt");
    const std::string settingsBefore = Read(data / "settings.txt");

    EXPECT_EQ(Wait(Start(Headless(data, "1"), dir.Path() / "second.txt", dir.Path())), 2);
    EXPECT_NE(Read(dir.Path() / "second.txt").find("another Homestead is running on the data folder"), std::string::npos);
    EXPECT_EQ(Read(data / "settings.txt"), settingsBefore) << "the second game touched nothing";

    ::kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 128 + SIGTERM);
    EXPECT_NE(Read(data / "homestead.log").find("Stopped by signal 15"), std::string::npos);
    EXPECT_FALSE(engine::Json::parse(Read(dir.Path() / "dump.json"), nullptr, false).is_discarded())
        << "the dump and the shut-down after it were written";
    // The lock went with the process.
    EXPECT_EQ(Wait(Start(Headless(data, "0.1"), dir.Path() / "third.txt", dir.Path())), 0);
}

TEST(Process, ScreenshotModeEndsInOrderOnSigint) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    const pid_t game = Start({"--screenshot", (dir.Path() / "shot.png").string(), "--frames", "1000000", "--scene",
                              "World", "--data-dir", data.string()},
                             dir.Path() / "out.txt", dir.Path());
    ASSERT_TRUE(WaitForLog(data)) << Read(dir.Path() / "out.txt");
    ::kill(game, SIGINT);
    EXPECT_EQ(Wait(game), 128 + SIGINT);
    EXPECT_NE(Read(data / "homestead.log").find("Stopped by signal 2"), std::string::npos);
}

// Kills at random moments of first runs; every next start reads what is there.
TEST(Process, SigkillAtRandomMomentsLosesNothing) {
    test::TempDir dir;
    std::mt19937 random(5);
    for (int trial = 0; trial < 12; ++trial) {
        const auto data = dir.Path() / ("data" + std::to_string(trial % 3));
        const pid_t game = Start(Headless(data, "2"), dir.Path() / "out.txt", dir.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(random)));
        ::kill(game, SIGKILL);
        Wait(game);
        ASSERT_EQ(Wait(Start(Headless(data, "0.05"), dir.Path() / "next.txt", dir.Path())), 0);
        const std::string log = Read(dir.Path() / "next.txt");
        EXPECT_EQ(log.find("damaged"), std::string::npos) << "trial " << trial << ": " << log;
        EXPECT_TRUE(test::WorkingFilesIn(data).empty()) << "trial " << trial;
    }
}

// Past the file-size limit a write fails with its error; the signal that would kill the
// game in the middle of its settings flush is ignored.
TEST(Process, AFileSizeLimitFailsTheWriteAndTheGameGoesOn) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    EXPECT_EQ(Wait(Start(Headless(data, "0.5"), dir.Path() / "out.txt", dir.Path(), {}, 16 * 1024)), 0);
    EXPECT_NE(Read(dir.Path() / "out.txt").find("File too large"), std::string::npos) << Read(dir.Path() / "out.txt");
    EXPECT_TRUE(test::WorkingFilesIn(data).empty());
}

TEST(Process, WithoutAHomeTheGameSaysSoAndWritesNothing) {
    test::TempDir dir;
    EXPECT_EQ(Wait(Start(Headless(dir.Path(), "1"), dir.Path() / "with-dir.txt", dir.Path())), 0);
    std::vector<std::string> args = {"--headless", "--scene", "World", "--seconds", "0.1"};
    EXPECT_EQ(Wait(Start(args, dir.Path() / "out.txt", dir.Path(), {"PATH=/usr/bin:/bin"})), 2);
    EXPECT_NE(Read(dir.Path() / "out.txt").find("no data folder"), std::string::npos) << Read(dir.Path() / "out.txt");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "homestead-data"));
}

}  // namespace
