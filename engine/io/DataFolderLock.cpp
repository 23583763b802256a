/*
 * Opens the lock file in the data folder, making it if need be, and moves the locked handle into
 * the DataFolderLock, so that the descriptor stays open as long as that object.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>

#include <cerrno>

#include "engine/io/PlainFile.h"

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(FileSystem& files, const std::filesystem::path& folder) {
    Result result;
    const std::filesystem::path path = folder / kFileName;
    FileHandle file = OpenPlainFile(files, path, O_RDWR | O_CREAT, 0644, path.string(), result.error);
    if (!file.IsOpen()) return result;
    int locked = 0;
    do locked = files.Lock(file.Get());
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Only another holder gives Busy; other failures keep Unlockable, the outcome a Result
        // starts with.
        if (errno == EWOULDBLOCK) {
            result.outcome = Outcome::Busy;
            result.error = "another Homestead is running on the data folder " + folder.string();
        } else {
            result.error = SystemError("cannot lock " + path.string(), errno);
        }
        return result;
    }
    result.outcome = Outcome::Locked;
    result.lock = std::make_unique<DataFolderLock>(std::move(file));
    return result;
}

}  // namespace engine
