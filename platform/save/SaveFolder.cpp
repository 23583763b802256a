#include "platform/save/SaveFolder.h"

#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// Far above any save the game makes; a bigger file is not read into memory.
constexpr off_t kMaximumFileSize = 64 * 1024 * 1024;
constexpr std::size_t kMaximumIdentifierLength = 200;
// '~' is not allowed in identifiers, so no identifier names another's working file.
constexpr const char* kWorkingSuffix = "~writing";

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

bool SaveFolder::IsIdentifier(std::string_view identifier) {
    if (identifier.empty() || identifier.size() > kMaximumIdentifierLength) return false;
    if (identifier == "." || identifier.find("..") != std::string_view::npos) return false;
    return std::all_of(identifier.begin(), identifier.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

std::string SaveFolder::Label(std::string_view identifier) { return "saves/" + std::string(identifier); }

std::string SaveFolder::Write(const std::string& identifier, const std::string& text) const {
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    if (ec) return "cannot make the folder " + _directory.string() + ": " + ec.message();

    const std::string error = engine::WriteFileAtomically(_directory / identifier,
                                                          _directory / (identifier + kWorkingSuffix), text, 0600);
    if (!error.empty()) return "cannot write " + Label(identifier) + ": " + error;
    return {};
}

SaveFolder::ReadResult SaveFolder::Read(const std::string& identifier) const {
    ReadResult result;
    const std::filesystem::path path = _directory / identifier;
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.Get() < 0) {
        if (errno == ENOENT) result.error = "nothing saved under this identifier yet";
        else result.error = SystemError("cannot read " + Label(identifier));
        return result;
    }
    struct stat info {};
    if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = Label(identifier) + " is not a plain file";
        return result;
    }
    if (info.st_size > kMaximumFileSize) {
        result.error = Label(identifier) + " is too large to be a save";
        return result;
    }
    result.text.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == result.text.size()) result.text.resize(done + 4096);  // the file may have grown
        const ssize_t n = ::read(in.Get(), result.text.data() + done, result.text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = SystemError("cannot read " + Label(identifier));
            return result;
        }
        if (n == 0) break;
        done += std::size_t(n);
        if (done > std::size_t(kMaximumFileSize)) {
            result.error = Label(identifier) + " is too large to be a save";
            return result;
        }
    }
    result.text.resize(done);
    result.found = true;
    return result;
}

}  // namespace platform
