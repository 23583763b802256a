/*
 * Passes the engine's file operations straight to the POSIX calls, so a failure shows as a
 * negative result with the reason in errno. Nothing is retried here: short reads, short writes and
 * interruptions reach the caller as they are. Listing a folder is the one operation with several
 * steps, and it carries errno past its own cleanup.
 */
#include "engine/io/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileSystem& FileSystem::Real() {
    static PosixFileSystem real;
    return real;
}

int PosixFileSystem::Open(const std::filesystem::path& path, int flags, unsigned mode) {
    // O_CLOEXEC keeps the descriptor from leaking into a program started by exec; mode counts only
    // when flags create a file.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode_t(mode));
}

int PosixFileSystem::Stat(int fd, struct stat& info) { return ::fstat(fd, &info); }

ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t PosixFileSystem::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

int PosixFileSystem::Sync(int fd) { return ::fsync(fd); }

int PosixFileSystem::Close(int fd) { return ::close(fd); }

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int PosixFileSystem::Unlink(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

int PosixFileSystem::MakeDirectory(const std::filesystem::path& path, unsigned mode) {
    return ::mkdir(path.c_str(), mode_t(mode));
}

// LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
int PosixFileSystem::Lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }

int PosixFileSystem::List(const std::filesystem::path& folder, std::vector<std::string>& names) {
    // Opened like every other file: never through a link, never blocking.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    DIR* dir = ::fdopendir(fd);
    // Only on failure is fd still ours to close; otherwise closedir closes it.
    if (!dir) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    names.clear();
    // readdir returns null both at the end and on an error, so errno must be zero before each call
    // to tell them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int saved = errno;
    ::closedir(dir);
    errno = saved;
    return saved == 0 ? 0 : -1;
}

}  // namespace engine
