// Something other than a plain file where the game keeps one: a named pipe, a folder, a link
// or a huge sparse file in place of each data file. The session never hangs or aborts, one
// line names the file, nothing is read or written through a link, and the stored settings
// are never replaced by a session that could not read them.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "engine/settings/Settings.h"
#include "game/persistence/PersistenceFixture.h"
#include "support/TestHost.h"

namespace {

enum class Odd { Pipe, Folder, Link, Huge };

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Make(Odd odd, const std::filesystem::path& path, const std::filesystem::path& linkTarget) {
    std::filesystem::create_directories(path.parent_path());
    switch (odd) {
        case Odd::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Odd::Folder: std::filesystem::create_directory(path); break;
        case Odd::Link: std::filesystem::create_symlink(linkTarget, path); break;
        case Odd::Huge:
            std::ofstream(path) << "x";
            std::filesystem::resize_file(path, std::uintmax_t(8) << 30);  // sparse: takes no disk
            break;
    }
}

struct Case {
    const char* file;  // in the data folder
    Odd odd;
};

class OddFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(OddFileTest, TheSessionGoesOnAndNamesTheFile) {
    const Case c = GetParam();
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    const auto target = dir.Path() / "elsewhere.txt";
    std::ofstream(target) << "not the game's";
    Make(c.odd, data / c.file, target);
    {
        // The host's first lines (the log file, the settings) come while it is made, before a
        // listener can be added; they go to stderr then.
        ::testing::internal::CaptureStderr();
        test::PersistenceFixture farm(nullptr, data);
        std::string lines = ::testing::internal::GetCapturedStderr();
        farm.Start();
        farm.host->GetSettings().SetInt("mapId", 3);
        farm.PressF1();
        farm.host->Shutdown();
        for (const std::string& line : farm.host.TakeLog()) lines += line + "\n";
        // A huge log is simply moved aside: no fault to speak of.
        if (!(c.odd == Odd::Huge && std::string(c.file) == "homestead.log")) {
            EXPECT_NE(lines.find(std::filesystem::path(c.file).filename().string()), std::string::npos)
                << c.file << ": no line names it";
        }
    }
    EXPECT_EQ(Read(target), "not the game's") << "nothing went through the link";
    const auto status = std::filesystem::symlink_status(data / c.file);
    const bool save = std::string(c.file).starts_with("saves/");
    if (std::string(c.file) == "settings.txt" && c.odd != Odd::Huge) {
        EXPECT_NE(status.type(), std::filesystem::file_type::regular) << "left as it was, never written over";
    }
    if (c.odd == Odd::Huge && !save) {
        EXPECT_LT(std::filesystem::file_size(data / c.file), 1u << 20) << "moved aside, a fresh one in its place";
    }
}

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.file;
    for (char& ch : name)
        if (!std::isalnum((unsigned char)ch)) ch = '_';
    const char* kinds[] = {"pipe", "folder", "link", "huge"};
    return name + "_" + kinds[int(info.param.odd)];
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* file : {"settings.txt", "saves/Save.json", "saves/Player.json", "homestead.log"})
        for (Odd odd : {Odd::Pipe, Odd::Folder, Odd::Link, Odd::Huge}) cases.push_back({file, odd});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachDataFile, OddFileTest, ::testing::ValuesIn(AllCases()), Name);

// Working files a killed game left, of every kind: those that can go are removed at the next
// start, a folder stays with one line, and writes go on beside them.
TEST(OddWorkingFiles, StaleOnesGoAndNeverStopAWrite) {
    test::TempDir dir;
    const auto target = dir.Path() / "elsewhere.txt";
    std::ofstream(target) << "not the game's";
    Make(Odd::Pipe, dir.Path() / "settings.txt~writing-1-0", target);
    Make(Odd::Link, dir.Path() / "settings.txt~writing-1-1", target);
    Make(Odd::Folder, dir.Path() / "settings.txt~writing-1-2", target);
    std::ofstream(dir.Path() / "settings.txt~writing-1-3") << "half a file";
    engine::Log log;
    log.SetEchoToStderr(false);
    std::vector<std::string> lines;
    log.AddListener([&](std::string_view l) { lines.emplace_back(l); });
    engine::RemoveStaleWorkingFiles(engine::FileSystem::Real(), dir.Path(), log);
    EXPECT_EQ(test::WorkingFilesIn(dir.Path()), std::vector{dir.Path() / "settings.txt~writing-1-2"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings.txt~writing-1-2"), std::string::npos);
    engine::Settings settings(dir.Path() / "settings.txt", log);
    settings.SetInt("mapId", 2);
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(Read(target), "not the game's");
}

}  // namespace

namespace {

// The assets are read the same way: a pipe where a template or the item database should be
// gives a line instead of a game that waits for a writer forever.
TEST(OddAssets, APipeInPlaceOfAnAssetGivesALine) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "A", "template": "Pipe"},
        {"name": "Systems", "components": [{"type": "SaveLoadSystem", "fields": {"db": "Items"}}]}]})");
    std::filesystem::create_directories(host->GetConfig().assetsDir / "templates");
    std::filesystem::create_directories(host->GetConfig().assetsDir / "items");
    ASSERT_EQ(::mkfifo((host->GetConfig().assetsDir / "templates/Pipe.json").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((host->GetConfig().assetsDir / "items/Items.json").c_str(), 0644), 0);
    ASSERT_TRUE(host->LoadScene("S"));
    host.Run(2);
    std::string lines;
    for (const std::string& line : host.TakeLog()) lines += line + "\n";
    EXPECT_NE(lines.find("templates/Pipe.json is a named pipe"), std::string::npos) << lines;
    EXPECT_NE(lines.find("items/Items.json is a named pipe"), std::string::npos) << lines;
}

}  // namespace
