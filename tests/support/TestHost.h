#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Host.h"

namespace test {

// Presses Play on the running scene's title menu, if it has one, so game time runs.
void PressPlay(engine::Host& host);

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A host on a fresh data directory, the test components registered and the log captured.
// Without an assets folder it gets an empty scratch one that the test fills (WriteAsset).
class TestHost {
public:
    // files: what the data folder's calls go through (the system's when none); data: the data
    // folder on it (a fresh one when none).
    explicit TestHost(std::optional<std::filesystem::path> assets = std::nullopt, std::uint64_t seed = 1,
                      engine::FileSystem* files = nullptr, std::optional<std::filesystem::path> data = std::nullopt);
    ~TestHost();

    engine::Host& operator*() { return *_host; }
    engine::Host* operator->() { return _host.get(); }
    const std::filesystem::path& DataDir() const { return _data.Path(); }

    // Runs n frames of 1/fps seconds.
    void Run(int n, float fps = 60);
    // Presses Play on the title menu of the scene, if it has one, so game time runs.
    void Play() { PressPlay(*_host); }
    // Log lines since the last call.
    std::vector<std::string> TakeLog();
    // Writes a file into the scratch assets folder, e.g. "scenes/A.json".
    void WriteAsset(const std::string& relative, const std::string& text);

private:
    TempDir _data;
    std::unique_ptr<engine::Host> _host;
    std::vector<std::string> _log;
};

// Runs command with its output into log and returns its exit status; a failure adds the
// command and the log's last lines to the test's message (a sanitizer's report among them).
::testing::AssertionResult RunLogged(const std::string& command, const std::filesystem::path& log);

// The working files of unfinished atomic writes in folder (none when it does not exist).
std::vector<std::filesystem::path> WorkingFilesIn(const std::filesystem::path& folder);

// A line a quiet start of the game's own scenes may give: the character touching the ground
// logs its tag, and on a first run the loads of the saves and the calendar find nothing yet.
bool IsQuietStartLine(const std::string& line);

// An object by its path of names below the root object named root, e.g. "MainMenu/PlayButton"
// below "UI"; objects whose destruction is asked are passed over. Throws when there is none.
engine::GameObject& ObjectAt(engine::Host& host, const std::string& path, const std::string& root = "UI");

// The installed game plus the test components.
std::unique_ptr<engine::Host> MakeTestHost(const std::filesystem::path& assets, const std::filesystem::path& data,
                                           std::uint64_t seed, engine::FileSystem* files = nullptr);

}  // namespace test
