/*
 * Implements the FileSystem interface on the system's own descriptors. The class adds no fields,
 * so one object can serve all callers, and a descriptor from Open stays open until it is passed to
 * Close. List replaces what names held once the folder is open.
 */
#pragma once
#include "engine/io/FileSystem.h"

namespace engine {

// The operating system's file calls, unchanged.
class PosixFileSystem final : public FileSystem {
public:
    int Open(const std::filesystem::path& path, int flags, unsigned mode) override;
    int Stat(int fd, struct stat& info) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int MakeDirectory(const std::filesystem::path& path, unsigned mode) override;
    int Lock(int fd) override;
    int List(const std::filesystem::path& folder, std::vector<std::string>& names) override;
};

}  // namespace engine
