#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/FileHandle.h"

namespace engine {

// One game per data folder: two would each write the other's files away. The lock is flock's
// on "homestead.lock" in the folder, which goes with the process, so a crash never leaves a
// stale one. Held as long as the object lives.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "homestead.lock";

    enum class Outcome { Locked, Busy, Unlockable };
    struct Result {
        Outcome outcome = Outcome::Unlockable;
        std::unique_ptr<DataFolderLock> lock;  // Locked only
        std::string error;                     // Busy, Unlockable: why, naming the folder
    };
    // Busy when another process holds the folder; Unlockable when the lock file cannot be
    // made or locked (a read-only folder), where no game can write anything either.
    static Result Acquire(FileSystem& files, const std::filesystem::path& folder);

    explicit DataFolderLock(FileHandle file) : _file(std::move(file)) {}

private:
    FileHandle _file;
};

}  // namespace engine
