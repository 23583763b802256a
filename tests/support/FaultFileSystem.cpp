/*
 * Each file operation first goes through Take, which numbers it, writes it in the journal and
 * picks its fault under the mutex; only then is the inner file system called, outside the lock.
 * Error and Kill return -1 with errno set and, except for Close, don't reach the inner one. There
 * is no reset: numbers, journal and a kill last as long as the object.
 */
#include "support/FaultFileSystem.h"

#include <cerrno>

namespace test {

// The number counts from construction, not from here: after five calls, 5 means the next one and 4
// never fires. A second Inject replaces the first.
void FaultFileSystem::Inject(std::size_t call, Fault fault, int error) {
    std::lock_guard lock(_mutex);
    _at = call;
    _fault = fault;
    _error = error;
}

std::size_t FaultFileSystem::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::vector<std::string> FaultFileSystem::Journal() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

bool FaultFileSystem::Killed() const {
    std::lock_guard lock(_mutex);
    return _killed;
}

FaultFileSystem::Fault FaultFileSystem::Take(std::string what) {
    std::lock_guard lock(_mutex);
    const std::size_t call = _calls++;
    _journal.push_back(std::move(what));
    // The kill is remembered, so later calls fail too, even when Inject has since set another
    // fault.
    if (call == _at && _fault == Fault::Kill) _killed = true;
    // A dead process makes no more calls; the threads still running in this one get an error.
    const Fault fault = _killed ? Fault::Kill : call == _at ? _fault : Fault::None;
    if (fault == Fault::Kill || fault == Fault::Error) errno = fault == Fault::Kill ? EIO : _error;
    return fault;
}

namespace {
// Short is no failure: outside Read and Write it passes as a whole call.
bool Failed(FaultFileSystem::Fault fault) {
    return fault == FaultFileSystem::Fault::Error || fault == FaultFileSystem::Fault::Kill;
}
}  // namespace

int FaultFileSystem::Open(const std::filesystem::path& path, int flags, unsigned mode) {
    return Failed(Take("Open " + path.string())) ? -1 : _inner.Open(path, flags, mode);
}

int FaultFileSystem::Stat(int fd, struct stat& info) { return Failed(Take("Stat")) ? -1 : _inner.Stat(fd, info); }

ssize_t FaultFileSystem::Read(int fd, void* buffer, std::size_t size) {
    const Fault fault = Take("Read");
    if (Failed(fault)) return -1;
    // Five bytes become 2, but 1 stays 1: a read of 0 would look like the end of the file.
    return _inner.Read(fd, buffer, fault == Fault::Short && size > 1 ? size / 2 : size);
}

ssize_t FaultFileSystem::Write(int fd, const void* data, std::size_t size) {
    const Fault fault = Take("Write");
    if (Failed(fault)) return -1;
    return _inner.Write(fd, data, fault == Fault::Short && size > 1 ? size / 2 : size);
}

int FaultFileSystem::Sync(int fd) { return Failed(Take("Sync")) ? -1 : _inner.Sync(fd); }

int FaultFileSystem::Close(int fd) {
    // A close always lets the descriptor go, whatever it reports: the inner one closes too.
    const Fault fault = Take("Close");
    const int result = _inner.Close(fd);
    if (Failed(fault)) {
        // Set again, since the inner close may have changed the errno that Take left.
        errno = _killed ? EIO : _error;
        return -1;
    }
    return result;
}

int FaultFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Failed(Take("Rename " + from.string() + " " + to.string())) ? -1 : _inner.Rename(from, to);
}

int FaultFileSystem::Unlink(const std::filesystem::path& path) {
    return Failed(Take("Unlink " + path.string())) ? -1 : _inner.Unlink(path);
}

int FaultFileSystem::MakeDirectory(const std::filesystem::path& path, unsigned mode) {
    return Failed(Take("MakeDirectory " + path.string())) ? -1 : _inner.MakeDirectory(path, mode);
}

int FaultFileSystem::Lock(int fd) { return Failed(Take("Lock")) ? -1 : _inner.Lock(fd); }

int FaultFileSystem::List(const std::filesystem::path& folder, std::vector<std::string>& names) {
    return Failed(Take("List " + folder.string())) ? -1 : _inner.List(folder, names);
}

}  // namespace test
