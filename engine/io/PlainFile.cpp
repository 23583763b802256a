/*
 * Opens, reads and writes plain files and makes folders, reporting failures as texts or through
 * errno. ReadPlainFile builds on OpenPlainFile, which hands back a closed handle when it refuses a
 * file, and MakeDirectories flushes through SyncFolder. Apart from ReadAsset, which takes the real
 * file system, the functions that touch files work on the FileSystem they are given.
 */
#include "engine/io/PlainFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a plain file";
}
}  // namespace

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

FileHandle OpenPlainFile(FileSystem& files, const std::filesystem::path& path, int flags, unsigned mode,
                         const std::string& label, std::string& error, int* errorNumber) {
    FileHandle file(files, -1);
    int fd = -1;
    // Without O_NONBLOCK, opening a named pipe to read would wait for a writer, before the check
    // below could refuse it.
    do fd = files.Open(path, flags | O_NONBLOCK | O_NOFOLLOW, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Kept at once, because building the message can change errno.
        const int number = errno;
        if (errorNumber) *errorNumber = number;
        // O_NOFOLLOW's refusal of a link reads "too many levels of symbolic links".
        error = number == ELOOP ? label + " is a symbolic link; it is not followed"
                                : SystemError("cannot open " + label, number);
        return file;
    }
    file = FileHandle(files, fd);
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file judged is the one later read, even
    // if the path is given to another meanwhile.
    if (files.Stat(fd, info) != 0) {
        if (errorNumber) *errorNumber = errno;
        error = SystemError("cannot look at " + label, errno);
        file.Close();
    } else if (!S_ISREG(info.st_mode)) {
        if (errorNumber) *errorNumber = EINVAL;
        error = label + " is " + KindOf(info.st_mode) + ", not a plain file; it is left as it is";
        file.Close();
    }
    return file;
}

FileRead ReadPlainFile(FileSystem& files, const std::filesystem::path& path, std::size_t limit,
                       const std::string& label) {
    FileRead result;
    int number = 0;
    FileHandle in = OpenPlainFile(files, path, O_RDONLY, 0, label, result.error, &number);
    if (!in.IsOpen()) {
        // Only a file that is not there counts as Missing; other failures keep the status a
        // FileRead starts with.
        if (number == ENOENT) result.status = FileRead::Status::Missing;
        return result;
    }
    struct stat info {};
    if (files.Stat(in.Get(), info) != 0) {
        result.error = SystemError("cannot look at " + label, errno);
        return result;
    }
    auto tooLarge = [&] {
        result.tooLarge = true;
        result.error = label + " is larger than " + std::to_string(limit >> 20) + " MiB";
        return result;
    };
    // Tested before the buffer is sized, so a huge file takes no memory.
    if (std::uint64_t(info.st_size) > limit) return tooLarge();
    result.text.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // A read into no room returns 0, just as the end of the file does. A 10-byte file fills
        // its buffer, which then grows to 4106, and only the next read's 0 means the end.
        if (done == result.text.size()) result.text.resize(done + 4096);  // the file may have grown
        const ssize_t n = files.Read(in.Get(), result.text.data() + done, result.text.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            result.error = SystemError("cannot read " + label, errno);
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        done += std::size_t(n);
        // Tested again because the file can grow after its size was taken.
        if (done > limit) return tooLarge();
    }
    // Cuts off the room that was added but not filled.
    result.text.resize(done);
    result.status = FileRead::Status::Read;
    return result;
}

FileRead ReadAsset(const std::filesystem::path& path, const std::string& label, std::size_t limit) {
    return ReadPlainFile(FileSystem::Real(), path, limit, label);
}

// One write may take only part of the data, so each goes on from where the last stopped. On
// failure errno holds the cause, and some of the data may already be written.
bool WriteAll(FileSystem& files, int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = files.Write(fd, data.data() + done, data.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;  // a write that takes nothing will never take the rest
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

int SyncFolder(FileSystem& files, const std::filesystem::path& folder) {
    // The parent of a one-part relative path such as "saves" is empty, which here means the
    // current folder.
    const int fd = files.Open(folder.empty() ? std::filesystem::path(".") : folder,
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK, 0);
    if (fd < 0) return -1;
    int result = 0;
    do result = files.Sync(fd);
    while (result != 0 && errno == EINTR);
    // Closing can change errno, which callers read for the reason the flush failed.
    const int saved = errno;
    files.Close(fd);
    errno = saved;
    return result;
}

// Works from the top down: "a/b" makes "a", then "a/b". After each new folder its parent is
// flushed, since the new entry is stored there and could otherwise be lost with the power. Returns
// an empty text on success.
std::string MakeDirectories(FileSystem& files, const std::filesystem::path& folder) {
    std::filesystem::path path;
    for (const auto& part : folder) {
        path /= part;
        // The root is not to be made, and a trailing slash gives an empty last part.
        if (part == "/" || part.empty()) continue;
        if (files.MakeDirectory(path, 0755) == 0) {
            if (SyncFolder(files, path.parent_path()) != 0)
                return SystemError("cannot flush the folder of " + path.string(), errno);
        } else if (errno != EEXIST) {
            return SystemError("cannot make the folder " + path.string(), errno);
        }
    }
    return {};
}

}  // namespace engine
