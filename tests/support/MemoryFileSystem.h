#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/io/FileSystem.h"

namespace test {

// A file system in memory that keeps apart what an fsync made durable and what only sits in
// the page cache, so a test can cut the power at any moment. A file's content is durable once
// the file was synced; a name made, renamed or removed in a folder once the folder was
// synced. That is all a POSIX file system promises, so what survives here survives anywhere.
class MemoryFileSystem final : public engine::FileSystem {
public:
    MemoryFileSystem();
    // A second disk holding the same files (durable and not), with nothing open on it.
    void CopyFrom(const MemoryFileSystem& other);
    // The power goes: every write, name and removal not made durable is lost, every
    // descriptor (and lock) with it.
    void LosePower();
    // A plain file's content, or nothing.
    std::optional<std::string> Contents(const std::filesystem::path& path) const;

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
    struct Node {
        bool folder = false;
        std::string data, durableData;
        std::map<std::string, std::shared_ptr<Node>> entries, durableEntries;
        int lockedBy = -1;
    };
    struct OpenFile {
        std::shared_ptr<Node> node;
        std::size_t offset = 0;
        int flags = 0;
    };
    // The folder holding path's last name (nothing when it is missing), and that name.
    std::shared_ptr<Node> ParentOf(const std::filesystem::path& path, std::string& name) const;
    std::shared_ptr<Node> Find(const std::filesystem::path& path) const;
    OpenFile* Descriptor(int fd);
    static int Fail(int error);

    mutable std::mutex _mutex;
    std::shared_ptr<Node> _root;
    std::map<int, OpenFile> _open;
    int _nextFd = 3;
};

}  // namespace test
