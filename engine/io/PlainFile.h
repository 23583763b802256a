#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileHandle.h"

namespace engine {

// The ways the game opens, reads and writes the files of the data folder and the assets.
// Every open is non-blocking and never follows a link, and only a plain file is used: a
// FIFO, a device, a directory or a link put in a file's place gives an error naming it
// instead of a hang or a write somewhere else.

// "cannot read X: <the system's reason>".
std::string SystemError(const std::string& what, int error);

// Opens path with flags (O_NONBLOCK and O_NOFOLLOW are added) and checks that it is a plain
// file. On failure the handle is closed and error says why, naming label; errorNumber is
// ENOENT when there is no such file.
FileHandle OpenPlainFile(FileSystem& files, const std::filesystem::path& path, int flags, unsigned mode,
                         const std::string& label, std::string& error, int* errorNumber = nullptr);

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    std::string text;
    std::string error;  // Missing, Failed: what went wrong, naming the file
    bool tooLarge = false;
};
// Reads a whole plain file of at most limit bytes; the size is checked before anything is read.
FileRead ReadPlainFile(FileSystem& files, const std::filesystem::path& path, std::size_t limit,
                       const std::string& label);

// An asset of the game (scene, template, item database, animation, model, font, texture,
// sound): ReadPlainFile on the system's files, by default at most 64 MiB, far above any asset
// the game ships. Every asset is read here, so a package's reader can take the folder's place.
constexpr std::size_t kMaximumAssetSize = 64u << 20;
FileRead ReadAsset(const std::filesystem::path& path, const std::string& label, std::size_t limit = kMaximumAssetSize);

// Writes all of data, through short writes and interruptions; false with errno set on failure.
bool WriteAll(FileSystem& files, int fd, std::string_view data);

// Makes the folder and any missing parents, syncing each new folder's parent so that the new
// name survives a power cut. Empty on success, else why.
std::string MakeDirectories(FileSystem& files, const std::filesystem::path& folder);

// fsync of a folder, after a name in it was made or renamed.
int SyncFolder(FileSystem& files, const std::filesystem::path& folder);

}  // namespace engine
