// Every file call of a session can fail, cut its bytes short, or be where the game dies or the
// power goes. The walks fault each call of a first run and of a second one (start, settings
// written, F1, a trip to another scene, quitting) in turn, and check what the next start
// finds: each of the player's files is missing or one whole version the game wrote, never
// older than what the game had reported saved.
#include <array>
#include <cerrno>
#include <functional>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "engine/settings/Settings.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/persistence/Portal.h"
#include "platform/save/SaveSystem.h"
#include "support/FaultFileSystem.h"
#include "support/MemoryFileSystem.h"

namespace {

const std::filesystem::path kData = "/player/data";
const std::array<std::filesystem::path, 3> kFiles = {kData / "settings.txt", kData / "saves/Save.json",
                                                      kData / "saves/Player.json"};
using Snapshot = std::array<std::optional<std::string>, 3>;

Snapshot Take(const test::MemoryFileSystem& disk) {
    Snapshot s;
    for (std::size_t i = 0; i < kFiles.size(); ++i) s[i] = disk.Contents(kFiles[i]);
    return s;
}

// One session on files; after(step) follows each step. The second session's loads find the
// first one's files.
void Session(engine::FileSystem& files, int round, const std::function<void()>& after) {
    test::PersistenceFixture farm(&files, kData);
    engine::Json objects = test::PersistenceFixture::FarmObjects();
    farm.WriteScene("Meadow", objects);
    objects.push_back(engine::Json::parse(
        R"({"name": "Portal", "components": [{"type": "Portal", "fields": {"sceneToLoad": "Meadow"}}]})"));
    farm.WriteScene("Farm", objects);
    farm.Start();
    after();
    engine::Settings& settings = farm.host->GetSettings();
    settings.SetInt("gdpr_accept", round);
    if (round == 1) settings.SetInt("firstRunOnly", 7);
    for (int i = 0; i < 40; ++i) settings.SetInt("cell_" + std::to_string(i), i + round);
    settings.Flush();
    after();
    farm.Bag(1).Set(round, farm.Item(test::PersistenceFixture::kSeed), 3);
    farm.PressF1();
    after();
    // Through the portal: the inventory saved, the next scene loaded, which reads it back.
    farm.Bag(0).Set(2, farm.Item(test::PersistenceFixture::kSeed), round);
    farm.host->Find("Portal")->GetComponent<Sim::Portal>()->Use();
    farm.host.Run(2);
    EXPECT_EQ(farm.host->GetSceneName(), "Meadow");
    farm.Settle();
    after();
    settings.SetInt("isGenerate", round);
    farm.host->Shutdown();
    after();
}

// The versions each file goes through in a session without faults, oldest first.
struct Versions {
    std::array<std::vector<std::optional<std::string>>, 3> of;
    std::size_t calls = 0;
    int Index(std::size_t file, const std::optional<std::string>& content) const {
        for (std::size_t v = of[file].size(); v-- > 0;)
            if (of[file][v] == content) return int(v);
        return -1;
    }
};

Versions Record(test::MemoryFileSystem& disk, int round) {
    Versions versions;
    auto note = [&] {
        const Snapshot now = Take(disk);
        for (std::size_t i = 0; i < kFiles.size(); ++i)
            if (versions.of[i].empty() || versions.of[i].back() != now[i]) versions.of[i].push_back(now[i]);
    };
    note();
    test::FaultFileSystem counter(disk);
    Session(counter, round, note);
    versions.calls = counter.Calls();
    return versions;
}

// The next start reads every file: no damaged settings, the saves load; stale working files go.
std::string NextStartFault(test::MemoryFileSystem& disk) {
    engine::Log log;
    log.SetEchoToStderr(false);
    std::string line;
    log.AddListener([&](std::string_view l) { line = l; });
    engine::RemoveStaleWorkingFiles(disk, kData, log);
    engine::RemoveStaleWorkingFiles(disk, kData / "saves", log);
    engine::Settings settings(kFiles[0], log, disk);
    for (const char* id : {"Save.json", "Player.json"}) {
        const auto read = platform::SaveFolder(kData / "saves", disk).Read(id);
        if (!read.found && read.error != "nothing saved under this identifier yet") return read.error;
        if (read.found && engine::Json::parse(read.text, nullptr, false).is_discarded()) return std::string(id) + " is cut";
    }
    std::vector<std::string> names;
    for (const auto& folder : {kData, kData / "saves"})
        if (disk.List(folder, names) == 0)
            for (const auto& name : names)
                if (engine::IsWorkingFileName(name)) return "a working file stays: " + name;
    return line;
}

// The disk as the first session (without faults) leaves it, for walks over the second.
void FirstSession(test::MemoryFileSystem& disk) {
    Session(disk, 1, [] {});
}

void KillWalk(int round, bool losePower) {
    test::MemoryFileSystem start, reference;
    if (round == 2) FirstSession(start);
    reference.CopyFrom(start);
    const Versions versions = Record(reference, round);
    ASSERT_GT(versions.calls, 20u);
    // The session's start, then the flush's and the shut-down's; the start, F1's and the portal's.
    ASSERT_EQ(versions.of[0].size(), 3u);
    ASSERT_EQ(versions.of[1].size(), 3u);
    std::cout << "session " << round << ": " << versions.calls << " file calls walked\n";
    for (std::size_t call = 0; call < versions.calls; ++call) {
        test::MemoryFileSystem disk;
        disk.CopyFrom(start);
        test::FaultFileSystem files(disk);
        files.Inject(call, test::FaultFileSystem::Fault::Kill);
        // What the game had finished before the kill: that much it has told the player is saved.
        Snapshot saved = Take(disk);
        Session(files, round, [&] {
            if (!files.Killed()) saved = Take(disk);
        });
        if (losePower) disk.LosePower();
        const Snapshot left = Take(disk);
        const std::string where = "killed at call " + std::to_string(call) + " (" + files.Journal()[call] + ")";
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            const int version = versions.Index(i, left[i]);
            EXPECT_GE(version, 0) << kFiles[i] << " is no version the game wrote; " << where;
            EXPECT_GE(version, versions.Index(i, saved[i])) << kFiles[i] << " lost a finished save; " << where;
        }
        EXPECT_EQ(NextStartFault(disk), "") << where;
    }
}

TEST(FileFaults, KillAtEachCallOfAFirstRun) { KillWalk(1, false); }
TEST(FileFaults, KillAtEachCallOfASecondRun) { KillWalk(2, false); }
TEST(FileFaults, PowerLossAtEachCallOfAFirstRun) { KillWalk(1, true); }
TEST(FileFaults, PowerLossAtEachCallOfASecondRun) { KillWalk(2, true); }

// An error, a short read or write, or an interruption at any one call: the session goes on,
// and whatever it could write the next start reads.
TEST(FileFaults, EveryErrorAtEachCallOfASecondRun) {
    struct Kind {
        test::FaultFileSystem::Fault fault;
        int error;
    };
    const Kind kinds[] = {{test::FaultFileSystem::Fault::Error, EIO},    {test::FaultFileSystem::Fault::Error, ENOSPC},
                          {test::FaultFileSystem::Fault::Error, EACCES}, {test::FaultFileSystem::Fault::Error, EMFILE},
                          {test::FaultFileSystem::Fault::Error, EINTR},  {test::FaultFileSystem::Fault::Short, 0}};
    test::MemoryFileSystem start, reference;
    FirstSession(start);
    reference.CopyFrom(start);
    const std::size_t calls = Record(reference, 2).calls;
    for (const Kind& kind : kinds)
        for (std::size_t call = 0; call < calls; ++call) {
            test::MemoryFileSystem disk;
            disk.CopyFrom(start);
            test::FaultFileSystem files(disk);
            files.Inject(call, kind.fault, kind.error);
            Session(files, 2, [] {});
            const std::string where = "fault " + std::to_string(kind.error) + " at call " + std::to_string(call) +
                                      " (" + files.Journal()[call] + ")";
            EXPECT_EQ(NextStartFault(disk), "") << where;
            // What the first session stored is never lost, however the second one failed.
            const auto settings = disk.Contents(kFiles[0]);
            EXPECT_TRUE(settings && settings->find("firstRunOnly\t7\n") != std::string::npos) << where;
        }
}

}  // namespace
