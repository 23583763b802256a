// A write cut off by a crash at any moment leaves the old content or the new, and the game
// reads it. A child writes one of these files over and over; the parent kills it after a
// random pause and reads what is left the way the game does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/settings/Settings.h"
#include "game/persistence/ItemExport.h"
#include "game/world/WorldFixture.h"
#include "platform/save/SaveCodec.h"
#include "platform/save/SaveFolder.h"
#include "platform/save/SaveSystem.h"
#include "support/TestHost.h"

namespace {

constexpr int kTrials = 200;

// Runs write(round) for round 0, 1, 2... in a child until it is killed; then check() tells
// what is wrong with the file left (empty: it is old or new content, readable). Returns in
// how many trials the kill came while a working file was there, in the middle of a write.
int KillDuringWrites(const std::filesystem::path& folder, const std::function<void(int round)>& write,
                     const std::function<std::string()>& check) {
    std::mt19937 random(11);
    int midWrite = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // The child says when each round is done; the pause, drawn from twice the length of
        // its second round, lands anywhere among its writes whatever the build's speed.
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            break;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "cannot fork";
            break;
        }
        if (child == 0) {
            ::close(ready[0]);
            for (int round = 0;; ++round) {
                write(round);
                (void)!::write(ready[1], "r", 1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        (void)!::read(ready[0], &byte, 1);
        const auto start = std::chrono::steady_clock::now();
        (void)!::read(ready[0], &byte, 1);
        const auto round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ::usleep(useconds_t(std::uniform_int_distribution<long>(0, 2 * round.count())(random)));
        ::kill(child, SIGKILL);
        ::close(ready[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child ended by itself";
        const auto working = test::WorkingFilesIn(folder);
        midWrite += !working.empty();
        for (const auto& path : working) std::filesystem::remove(path);
        const std::string fault = check();
        EXPECT_EQ(fault, "") << "trial " << trial;
        if (!fault.empty()) break;
    }
    std::cout << midWrite << " of " << kTrials << " kills came in the middle of a write\n";
    return midWrite;
}

// The game's reader of a stored-settings file; a damaged file would give a line.
std::string ReadSettings(const std::filesystem::path& file, std::vector<std::pair<std::string, int>>& values) {
    engine::Log log;
    log.SetEchoToStderr(false);
    std::string line;
    log.AddListener([&](std::string_view l) { line = l; });
    engine::Settings settings(file, log);
    values = settings.Sorted();
    return line;
}

TEST(CrashSafety, SettingsFlush) {
    test::TempDir dir;
    const auto file = dir.Path() / "settings.txt";
    const int keys = 2000;
    {
        engine::Log log;
        engine::Settings settings(file, log);
        for (int i = 0; i < keys; ++i) settings.SetInt("key_" + std::to_string(i), -1);
        ASSERT_TRUE(settings.Flush());
    }
    const int midWrite = KillDuringWrites(
        dir.Path(),
        [&](int round) {
            engine::Log log;
            log.SetEchoToStderr(false);
            engine::Settings settings(file, log);
            for (int i = 0; i < keys; ++i) settings.SetInt("key_" + std::to_string(i), round);
            settings.Flush();
        },
        [&]() -> std::string {
            std::vector<std::pair<std::string, int>> values;
            if (std::string line = ReadSettings(file, values); !line.empty()) return line;
            if (values.size() != std::size_t(keys)) return std::to_string(values.size()) + " keys";
            // One flush wrote every value: they all agree.
            for (const auto& [key, value] : values)
                if (value != values.front().second) return key + " is from another flush";
            return "";
        });
    EXPECT_GT(midWrite, 0);
}

TEST(CrashSafety, MapSave) {
    test::WorldFixture world;
    world.Load({0, 0, 0}, {39, 0, 39});
    Sim::MapController& map = world.Map();
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z) ASSERT_TRUE(map.PlaceObject({float(x), 0, float(z)}, 0, true));
    map.SaveMap();
    const auto file = world.host.DataDir() / "data" / "settings.txt";
    const int midWrite = KillDuringWrites(
        world.host.DataDir() / "data",
        [&](int round) {
            // Each round turns one more row into oaks and saves: the file holds rows 0..k as oaks.
            const int row = round % 40;
            for (int x = 0; x < 40; ++x) {
                map.RemoveObject({float(x), 0, float(row)});
                map.PlaceObject({float(x), 0, float(row)}, round / 40 % 2 ? 0 : 1, true);
            }
            map.SaveMap();
        },
        [&]() -> std::string {
            std::vector<std::pair<std::string, int>> values;
            if (std::string line = ReadSettings(file, values); !line.empty()) return line;
            std::size_t cells = 0;
            for (const auto& [key, value] : values) {
                if (!key.starts_with("cell_")) continue;
                ++cells;
                if (value != 0 && value != 1) return key + " names object " + std::to_string(value);
            }
            return cells == 1600 ? "" : std::to_string(cells) + " cells saved";
        });
    EXPECT_GT(midWrite, 0);
}

// A save file written by the save system, as the game writes it, and read back through the
// same steps its load takes: the folder's read, the parse, the value's own reader.
template <class T>
std::string ReadSave(const std::filesystem::path& saves, const std::string& identifier, T& value) {
    const platform::SaveFolder::ReadResult read = platform::SaveFolder(saves).Read(identifier);
    if (!read.found) return read.error;
    std::string error;
    const engine::Json json = engine::ParseJsonText(read.text, &error);
    if (json.is_discarded()) return error;
    try {
        value = platform::SaveCodec<T>::FromJson(json);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

template <class T>
int KillDuringSaves(const std::string& identifier, const std::function<T(int round)>& content,
                     const std::function<std::string(const T&)>& whole) {
    test::TempDir data;
    engine::HostConfig config;
    config.dataDir = data.Path();
    config.logToFile = false;
    {
        engine::Host host(config);
        platform::SaveSystem saves(host);
        saves.Save(identifier, content(-1));
        saves.WaitIdle();
    }
    return KillDuringWrites(
        data.Path() / "saves",
        [&](int round) {
            // One host per child, made after the fork, so its worker thread is the child's own.
            static engine::Host* host = nullptr;
            static platform::SaveSystem* saves = nullptr;
            if (!host) {
                host = new engine::Host(config);
                host->GetLog().SetEchoToStderr(false);
                saves = new platform::SaveSystem(*host);
            }
            saves->Save(identifier, content(round));
            saves->WaitIdle();
            host->GetMainThread().Drain();
        },
        [&]() -> std::string {
            T value{};
            if (std::string error = ReadSave(data.Path() / "saves", identifier, value); !error.empty()) return error;
            return whole(value);
        });
}

TEST(CrashSafety, PlayerSave) {
    KillDuringSaves<glm::vec3>(
        "Player.json", [](int round) { return glm::vec3(float(round), 0.5f, -float(round)); },
        [](const glm::vec3& p) -> std::string {
            return p.y == 0.5f && p.z == -p.x ? "" : "a position from no save";
        });
}

TEST(CrashSafety, InventorySave) {
    const platform::Guid stone = *platform::Guid::Parse("00000000-0000-4000-8000-000000000001");
    const int midWrite = KillDuringSaves<std::vector<Sim::ItemExport>>(
        "Save.json",
        [&](int round) {
            std::vector<Sim::ItemExport> records(300);
            for (std::size_t i = 0; i < records.size(); ++i) records[i] = {stone, round + 2, std::int32_t(i), 0};
            return records;
        },
        [](const std::vector<Sim::ItemExport>& records) -> std::string {
            if (records.size() != 300) return std::to_string(records.size()) + " records";
            for (const auto& r : records)
                if (r.Amount != records.front().Amount) return "records from two saves";
            return "";
        });
    EXPECT_GT(midWrite, 0);
}

}  // namespace
