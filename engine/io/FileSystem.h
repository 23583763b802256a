#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Every call the game makes on the player's data folder goes through one of these, so that a
// test can put a file system in its place that fails, cuts writes short or loses power at any
// chosen call. The calls are the system's own, one for one: -1 (or a negative count) with
// errno set on failure, and descriptors that only this file system understands.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int Open(const std::filesystem::path& path, int flags, unsigned mode) = 0;
    virtual int Stat(int fd, struct stat& info) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& path) = 0;
    virtual int MakeDirectory(const std::filesystem::path& path, unsigned mode) = 0;
    // An exclusive lock on the open file that goes with the descriptor (or the process); fails
    // with EWOULDBLOCK at once when another holder has it.
    virtual int Lock(int fd) = 0;
    // The names in a folder, without "." and "..".
    virtual int List(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;

    // The operating system's.
    static FileSystem& Real();
};

}  // namespace engine
