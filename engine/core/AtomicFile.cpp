/*
 * Replaces a file through a uniquely named sibling, and clears away siblings that an earlier run
 * left behind. Both halves rely on the same mark in the name: the writer puts it in, and the
 * cleaner removes what carries it. Failures are read from errno, so no other call may come between
 * a failed one and the text made from it.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/io/PlainFile.h"

namespace engine {

namespace {
constexpr std::string_view kWorkingMark = "~writing-";
constexpr int kNameAttempts = 100;

// The process id and the counter keep names apart between processes and between threads: the first
// one process 812 makes for save.json is save.json~writing-812-0. Only the end of the name
// changes, so it stays in the target's folder and the rename stays within one file system.
std::filesystem::path WorkingName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    auto name = target;
    name += std::string(kWorkingMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return name;
}

std::string Failure(const char* what, int error) { return SystemError(what, error); }
}  // namespace

// The mark may stand anywhere, as the target's own name comes before it. No file meant to last may
// carry it in a cleaned folder.
bool IsWorkingFileName(std::string_view name) { return name.find(kWorkingMark) != std::string_view::npos; }

std::string WriteFileAtomically(FileSystem& files, const std::filesystem::path& target, std::string_view data,
                                unsigned mode) {
    std::filesystem::path working;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        working = WorkingName(target);
        fd = files.Open(working, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK, mode);
        // Only a taken name or an interrupted call is worth another try, and each try uses a new
        // name.
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return Failure("cannot make the working file", errno);
    FileHandle out(files, fd);
    // The text is made first because closing and unlinking can change errno.
    auto fail = [&](const char* what) {
        const std::string error = Failure(what, errno);
        out.Close();
        files.Unlink(working);
        return error;
    };
    if (!WriteAll(files, fd, data)) return fail("cannot write");
    int synced = 0;
    do synced = files.Sync(fd);
    while (synced != 0 && errno == EINTR);
    if (synced != 0) return fail("cannot flush to the disk");
    // close can report a write the disk refused late (a network file system).
    if (out.Close() != 0 && errno != EINTR) return fail("cannot write");
    if (files.Rename(working, target) != 0) return fail("cannot replace the file");
    // The new content is already in place here and the working name is gone, so there is nothing
    // to undo.
    if (SyncFolder(files, target.parent_path()) != 0) return Failure("cannot flush the folder", errno);
    return {};
}

void RemoveStaleWorkingFiles(FileSystem& files, const std::filesystem::path& folder, Log& log) {
    std::vector<std::string> names;
    if (files.List(folder, names) != 0) return;  // no folder yet, or none to look in
    for (const std::string& name : names) {
        if (!IsWorkingFileName(name)) continue;
        // ENOENT means the file is already gone, which is what was wanted.
        if (files.Unlink(folder / name) != 0 && errno != ENOENT)
            log.Line("A stale working file " + (folder / name).string() + " cannot be removed (" +
                     SystemError("", errno).substr(2) + "); it is left, and saves go on beside it");
    }
}

}  // namespace engine
