#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "support/FaultFileSystem.h"
#include "support/TestHost.h"

namespace {

struct SettingsTest : ::testing::Test {
    SettingsTest() {
        log.SetEchoToStderr(false);
        log.AddListener([this](std::string_view l) { lines.emplace_back(l); });
    }
    std::filesystem::path File() const { return dir.Path() / "settings.txt"; }
    test::TempDir dir;
    engine::Log log;
    std::vector<std::string> lines;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        engine::Settings s(File(), log);
        EXPECT_EQ(s.GetInt("isGenerate", 1), 1);
        s.SetInt("isGenerate", 0);
        s.SetInt("cell_0_0_-3_12", -1);
        s.SetInt("key with spaces and ünïcode", 2147483647);
        ASSERT_TRUE(s.Flush());
    }
    engine::Settings s(File(), log);
    EXPECT_EQ(s.GetInt("isGenerate", 1), 0);
    EXPECT_EQ(s.GetInt("cell_0_0_-3_12", 5), -1);
    EXPECT_EQ(s.GetInt("key with spaces and ünïcode"), 2147483647);
    EXPECT_EQ(s.GetInt("missing", -7), -7);
    EXPECT_TRUE(lines.empty());
}

// Every line exactly "key<TAB>value": short and long keys (the last one at the very end of the
// store's key text), values around the edges of one and two digits and the extremes.
TEST_F(SettingsTest, TheFileHoldsEachLineExactly) {
    const std::vector<std::pair<std::string, int>> entries = {
        {"a", 0},
        {"bb", 9},
        {std::string(31, 'c'), 10},
        {std::string(32, 'd'), 99},
        {std::string(33, 'e'), 100},
        {"negative", -1},
        {"smallest", -2147483647 - 1},
        {std::string(80, 'f'), 2147483647},
        {"z", 5},
    };
    std::string expected = "homestead-settings 1\n";
    {
        engine::Settings s(File(), log);
        for (const auto& [key, value] : entries) {
            s.SetInt(key, value);
            expected += key + "\t" + std::to_string(value) + "\n";
        }
        ASSERT_TRUE(s.Flush());
    }
    expected += "end " + std::to_string(entries.size()) + "\n";
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
    engine::Settings s(File(), log);
    for (const auto& [key, value] : entries) EXPECT_EQ(s.GetInt(key, 12345), value) << key;
    EXPECT_TRUE(lines.empty());

    // A key written twice (by hand, or by an older build) reads as its later line, once.
    std::ofstream(File(), std::ios::binary) << "homestead-settings 1\na\t1\nb\t2\na\t3\nend 2\n";
    engine::Settings twice(File(), log);
    EXPECT_EQ(twice.GetInt("a", 0), 3);
    EXPECT_EQ(twice.Count(), 2u);
    EXPECT_TRUE(lines.empty());
}

// The dump and the save writers take keys as JSON text, which must be UTF-8.
TEST_F(SettingsTest, KeysWithControlCharactersOrNotUtf8AreRefused) {
    engine::Settings s(File(), log);
    const char* refused[] = {"bad\nkey", "tab\tkey", "", "\xff", "a\xc0\x80", "\xed\xa0\x80", "cut\xe2\x82", "\xf4\x90\x80\x80"};
    for (const char* key : refused) s.SetInt(key, 1);
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(lines.size(), std::size(refused));
    s.SetInt("\xf0\x9f\x8c\xbe wheat \xe2\x82\xac", 1);
    EXPECT_EQ(s.Count(), 1u) << "four- and three-byte characters are text";
}

// Only a missing file is a first run. One that cannot be opened or read stays as it is: the
// session plays with defaults and its flushes write nothing over it.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    {
        engine::Settings s(File(), log);
        s.SetInt("mapId", 4);
        ASSERT_TRUE(s.Flush());
    }
    const std::string stored = "homestead-settings 1\nmapId\t4\nend 1\n";
    struct Case {
        const char* call;
        int error;
    };
    for (const Case& c : {Case{"Open", EACCES}, Case{"Open", EIO}, Case{"Open", EMFILE}, Case{"Read", EIO}}) {
        engine::FileSystem& real = engine::FileSystem::Real();
        test::FaultFileSystem counter(real);
        { engine::Settings probe(File(), log, counter); }
        const auto journal = counter.Journal();
        const auto at = std::find_if(journal.begin(), journal.end(), [&](const std::string& j) { return j.starts_with(c.call); });
        ASSERT_NE(at, journal.end());
        test::FaultFileSystem files(real);
        files.Inject(std::size_t(at - journal.begin()), test::FaultFileSystem::Fault::Error, c.error);
        lines.clear();
        engine::Settings s(File(), log, files);
        EXPECT_EQ(s.GetInt("mapId", 0), 0) << c.call << " " << c.error;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("left untouched"), std::string::npos) << lines[0];
        EXPECT_FALSE(s.Problem().empty());
        s.SetInt("isGenerate", 1);
        EXPECT_FALSE(s.Flush());
        std::ifstream in(File(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored) << c.call << " " << c.error;
    }
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndPlayStartsFromDefaults) {
    const char* damaged[] = {
        "",                                                  // empty
        "garbage\n",                                         // no header
        "homestead-settings 1\nisGenerate\t0\n",             // cut before the closing line
        "homestead-settings 1\nisGenerate\tzero\nend 1\n",   // not a number
        "homestead-settings 1\nisGenerate\t99999999999\nend 1\n",  // out of range
        "homestead-settings 1\nisGenerate\t0\nend 2\n",      // count does not match
        "homestead-settings 1\nisGenerate\t0\nend 1",        // last line without its end
        "homestead-settings 1\n\xffkey\t0\nend 1\n",       // a key that is not UTF-8
    };
    for (const char* text : damaged) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        std::ofstream(File(), std::ios::binary) << text;
        lines.clear();
        engine::Settings s(File(), log);
        EXPECT_EQ(s.GetInt("isGenerate", 1), 1) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("damaged"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(File())) << "moved, not left to be overwritten";
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            aside += e.path().filename().string().starts_with("settings.txt.damaged-");
        EXPECT_EQ(aside, 1) << text;
    }
}

// A child process flushes new content over and over; it is killed at a random moment. The
// file must always read as the old content or the new, never anything else.
TEST_F(SettingsTest, KillDuringFlushLeavesOldOrNewContent) {
    {
        engine::Settings s(File(), log);
        for (int i = 0; i < 2000; ++i) s.SetInt("old_" + std::to_string(i), i);
        ASSERT_TRUE(s.Flush());
    }
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log quiet;
            quiet.SetEchoToStderr(false);
            for (int round = 0;; ++round) {
                engine::Settings s(File(), quiet);
                s.DeleteAll();
                for (int i = 0; i < 2000; ++i) s.SetInt("new_" + std::to_string(i), round);
                s.Flush();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        lines.clear();
        engine::Settings s(File(), log);
        EXPECT_TRUE(lines.empty()) << "trial " << trial << ": " << (lines.empty() ? "" : lines[0]);
        EXPECT_EQ(s.Count(), 2000u);
        const bool old = s.HasKey("old_1999"), fresh = s.HasKey("new_1999");
        EXPECT_TRUE(old != fresh) << "trial " << trial;
    }
}

// Deleting and setting again many times over: every key keeps its last value, deleted keys
// stay gone, the count follows, and the file keeps the order keys were first set in.
TEST_F(SettingsTest, ManyDeletesAndSetsKeepEveryValue) {
    std::map<std::string, int> expected;
    {
        engine::Settings s(File(), log);
        std::mt19937 rng(3);
        for (int round = 0; round < 40000; ++round) {
            if (round == 20000) s.Reserve(s.Count() + 30000);  // re-indexes with deleted entries in the store
            const std::string key = "cell_0_0_" + std::to_string(rng() % 3000) + "_" + std::to_string(rng() % 7);
            if (rng() % 3 == 0) {
                s.DeleteKey(key);
                expected.erase(key);
            } else {
                s.SetInt(key, round);
                expected[key] = round;
            }
        }
        s.SetInt("z_last", 1);
        expected["z_last"] = 1;
        s.SetInt("a_after", 2);
        expected["a_after"] = 2;
        EXPECT_EQ(s.Count(), expected.size());
        for (const auto& [key, value] : expected) ASSERT_EQ(s.GetInt(key, -1), value) << key;
        ASSERT_TRUE(s.Flush());
    }
    engine::Settings s(File(), log);
    const std::vector<std::pair<std::string, int>> want(expected.begin(), expected.end());
    EXPECT_EQ(s.Sorted(), want);
    std::ifstream in(File());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_LT(text.find("z_last\t1\n"), text.find("a_after\t2\n")) << "first-set order, not sorted";
    EXPECT_TRUE(lines.empty());
}

// Keys added as new (a fresh map's first save) enter the index only when a lookup needs them:
// before and after that, the store must answer, change, delete and write exactly as it would
// had every key been set one by one, also when the index has to grow past its room.
TEST_F(SettingsTest, KeysAddedAsNewActAsKeysSet) {
    const std::filesystem::path setOneByOne = dir.Path() / "set.txt";
    auto fill = [](engine::Settings& s, bool addNew) {
        s.SetInt("isGenerate", 0);
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        s.Reserve(s.Count() + 100);  // far less than comes: the index grows while keys wait
        for (int i = 0; i < 3000; ++i) {
            const std::string key = "cell_0_0_" + std::to_string(i / 50) + "_" + std::to_string(i % 50);
            if (addNew) s.AddNew(key, i % 7);
            else s.SetInt(key, i % 7);
        }
    };
    engine::Settings added(File(), log), set(setOneByOne, log);
    fill(added, true);
    fill(set, false);
    EXPECT_TRUE(added.HasKeyWithPrefix("cell_0_0_"));
    EXPECT_FALSE(added.HasKeyWithPrefix("cell_1_0_"));
    EXPECT_FALSE(added.HasKeyWithPrefix("gone"));
    added.AddNew("bad\tkey", 1);
    EXPECT_EQ(lines.size(), 1u) << "an invalid key is refused as SetInt refuses it";
    lines.clear();
    ASSERT_TRUE(added.Flush());
    ASSERT_TRUE(set.Flush());
    auto text = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(File()), text(setOneByOne));
    for (engine::Settings* s : {&added, &set}) {
        EXPECT_EQ(s->GetInt("cell_0_0_59_49", -1), 2999 % 7);
        s->SetInt("cell_0_0_3_4", 40);
        s->DeleteKey("cell_0_0_10_0");
        s->SetInt("after", 5);
        EXPECT_EQ(s->Count(), 3001u);
        ASSERT_TRUE(s->Flush());
    }
    EXPECT_EQ(text(File()), text(setOneByOne));
    engine::Settings again(File(), log);
    EXPECT_EQ(again.GetInt("cell_0_0_3_4", -1), 40);
    EXPECT_FALSE(again.HasKey("cell_0_0_10_0"));
    EXPECT_EQ(again.GetInt("cell_0_0_0_1", -1), 1);
    EXPECT_TRUE(lines.empty());
}

// A flush inside a WriteBehind scope is written by a worker while the caller goes on: a write
// the disk refuses is logged once it is waited for and written again by the next flush, a
// change made meanwhile waits for the write and goes with the next flush, and each file is
// byte for byte the one a plain flush writes.
TEST_F(SettingsTest, AWriteBehindWritesTheSameFileAndReportsItsFailure) {
    auto text = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto fill = [](engine::Settings& s) {
        s.SetInt("isGenerate", 0);
        for (int i = 0; i < 3000; ++i) s.AddNew("cell_0_0_" + std::to_string(i / 50) + "_" + std::to_string(i % 50), i % 7);
    };
    const std::filesystem::path before = dir.Path() / "before.txt", after = dir.Path() / "after.txt";
    {
        engine::Settings plain(before, log);
        fill(plain);
        ASSERT_TRUE(plain.Flush());
        std::filesystem::copy_file(before, after);
        engine::Settings later(after, log);
        later.SetInt("late", 7);
        ASSERT_TRUE(later.Flush());
    }
    test::FaultFileSystem files(engine::FileSystem::Real());
    engine::Settings s(File(), log, files);
    fill(s);
    {
        engine::Settings::WriteBehind aside(s);
        files.Inject(files.Calls() + 2, test::FaultFileSystem::Fault::Error, EIO);  // the working file's fsync
        EXPECT_TRUE(s.Flush()) << "handed on; its outcome comes when it is waited for";
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Settings: cannot write ")) << lines[0];
    EXPECT_NE(lines[0].find("cannot flush to the disk"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "no working file stays";
    lines.clear();
    {
        engine::Settings::WriteBehind aside(s);
        EXPECT_TRUE(s.Flush());
        s.SetInt("late", 7);
    }
    EXPECT_EQ(text(File()), text(before));
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(text(File()), text(after));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
