#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
bool WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, const std::filesystem::path& working,
                                std::string_view data, unsigned mode) {
    const int fd = ::open(working.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return Failure("cannot open the working file");
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        const std::string error = Failure("cannot write");
        ::close(fd);
        ::unlink(working.c_str());
        return error;
    }
    if (::close(fd) != 0 || ::rename(working.c_str(), target.c_str()) != 0) {
        const std::string error = Failure("cannot replace the file");
        ::unlink(working.c_str());
        return error;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!synced) return Failure("cannot flush the folder");
    return {};
}

}  // namespace engine
