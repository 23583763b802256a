#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/BrowserOpener.h"
#include "engine/core/Log.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An address the opener takes that a shell would read as commands.
constexpr const char* kAddress = "https://publisher.example/a;b$(touch%20pwned)&c='d'";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A stand-in for xdg-open that writes each argument on a line of its own into args.
std::filesystem::path FakeOpener(const std::filesystem::path& dir) {
    const auto script = dir / "fake-open";
    std::ofstream(script) << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.tmp\n"
                             "mv args.tmp args\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// The address reaches the helper as one argument, untouched by any shell; without a display
// or without the helper it goes to the log, once, and nothing is started.
TEST(BrowserOpener, HandsTheAddressOverAsOneArgumentOrLogsIt) {
    struct Case {
        const char* what;
        bool display;
        bool helper;
        const char* logged;  // nullptr: the helper shows it
    };
    for (const Case& c : {Case{"desktop", true, true, nullptr}, Case{"no display", false, true, "No display"},
                          Case{"no helper", true, false, "Cannot start"}}) {
        test::TempDir dir;
        const auto helper = c.helper ? FakeOpener(dir.Path()) : dir.Path() / "missing-open";
        engine::Log log;
        log.SetEchoToStderr(false);
        std::vector<std::string> lines;
        log.AddListener([&](std::string_view line) { lines.emplace_back(line); });
        {
            app::BrowserOpener opener(log, c.display, helper.string());
            opener.Show(kAddress);
            for (int i = 0; i < 500 && !c.logged && !std::filesystem::exists(dir.Path() / "args"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (c.logged) {
            EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr(c.logged), HasSubstr(kAddress)))) << c.what;
            EXPECT_FALSE(std::filesystem::exists(dir.Path() / "args")) << c.what;
        } else {
            EXPECT_THAT(lines, IsEmpty()) << c.what;
            EXPECT_EQ(ReadAll(dir.Path() / "args"), std::string(kAddress) + "\n") << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned")) << c.what;
    }
}

}  // namespace
