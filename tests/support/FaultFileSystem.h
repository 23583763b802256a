#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"

namespace test {

// Passes every call to another file system, except the one chosen: it fails with an error,
// moves half of its bytes (a read or a write), or is where the game dies, so that nothing
// from that call on reaches the disk. Calls are numbered from 0 in the order they come.
class FaultFileSystem final : public engine::FileSystem {
public:
    enum class Fault { None, Error, Short, Kill };
    explicit FaultFileSystem(engine::FileSystem& inner) : _inner(inner) {}

    void Inject(std::size_t call, Fault fault, int error = EIO);
    std::size_t Calls() const;
    // "Open /data/settings.txt", one per call so far: what a failed walk names.
    std::vector<std::string> Journal() const;
    bool Killed() const;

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

private:
    // What this call does: pass, fail (errno set) or move fewer bytes.
    Fault Take(std::string what);

    engine::FileSystem& _inner;
    mutable std::mutex _mutex;
    std::size_t _calls = 0;
    std::size_t _at = ~std::size_t(0);
    Fault _fault = Fault::None;
    int _error = EIO;
    bool _killed = false;
    std::vector<std::string> _journal;
};

}  // namespace test
