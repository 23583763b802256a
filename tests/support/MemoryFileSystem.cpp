/*
 * Keeps a tree of nodes in memory, each holding a live and a durable copy of its bytes and names,
 * and serves POSIX-style calls on it. Opening, writing, renaming and removing change only the live
 * side; Sync copies one node's live side over its durable side, and LosePower copies the durable
 * side back. Calls by path walk the tree from the root, while calls by descriptor go through a
 * table of open files that keeps a node alive after its name is gone. The public calls take the
 * mutex and the private helpers expect it held, since it is not recursive.
 */
#include "support/MemoryFileSystem.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace test {

MemoryFileSystem::MemoryFileSystem() : _root(std::make_shared<Node>()) { _root->folder = true; }

// Gives the callers the POSIX way to fail in a single return: errno set, -1 handed back.
int MemoryFileSystem::Fail(int error) {
    errno = error;
    return -1;
}

// Normalises first, so "/a/b/../c" gives folder "/a" and name "c". The root part is skipped, which
// makes "a/c" and "/a/c" the same file. The last name itself may be missing; only the folders
// before it must exist.
std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::ParentOf(const std::filesystem::path& path,
                                                                    std::string& name) const {
    std::shared_ptr<Node> folder = _root;
    const std::filesystem::path parent = path.lexically_normal().parent_path();
    name = path.lexically_normal().filename().string();
    for (const auto& part : parent) {
        if (part == "/" || part.empty() || part == ".") continue;
        const auto it = folder->entries.find(part.string());
        if (it == folder->entries.end() || !it->second->folder) return nullptr;
        folder = it->second;
    }
    return folder;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::Find(const std::filesystem::path& path) const {
    std::string name;
    const auto folder = ParentOf(path, name);
    if (!folder) return nullptr;
    // A path that ends in a slash, or is just the root, has no last name: for "/saves/" the parent
    // walk has already reached "saves" itself.
    if (name.empty() || name == "." || name == "/") return folder;
    const auto it = folder->entries.find(name);
    return it == folder->entries.end() ? nullptr : it->second;
}

MemoryFileSystem::OpenFile* MemoryFileSystem::Descriptor(int fd) {
    const auto it = _open.find(fd);
    return it == _open.end() ? nullptr : &it->second;
}

void MemoryFileSystem::CopyFrom(const MemoryFileSystem& other) {
    std::scoped_lock lock(_mutex, other._mutex);
    // Nodes are shared between the two entry maps: each is copied once.
    std::map<const Node*, std::shared_ptr<Node>> copies;
    const std::function<std::shared_ptr<Node>(const std::shared_ptr<Node>&)> copy = [&](const std::shared_ptr<Node>& n) {
        // Stored before the children are visited, so a node met again returns the copy under way.
        // The reference survives the recursive inserts because std::map never moves its elements.
        auto& made = copies[n.get()];
        if (made) return made;
        made = std::make_shared<Node>(*n);
        // The lock names a descriptor of the other disk; kept, it would have no open file here
        // whose Close could release it.
        made->lockedBy = -1;
        for (auto* entries : {&made->entries, &made->durableEntries})
            for (auto& [name, child] : *entries) child = copy(child);
        return made;
    };
    _root = copy(other._root);
    // _nextFd is not reset, here or in LosePower, so an old descriptor gets EBADF instead of
    // reaching a file opened later.
    _open.clear();
}

void MemoryFileSystem::LosePower() {
    std::lock_guard lock(_mutex);
    _open.clear();
    const std::function<void(Node&)> restore = [&](Node& node) {
        node.data = node.durableData;
        // Names go back before the descent, so only durable children are visited. A file that was
        // synced in a folder that was not is therefore gone, while an unlinked one whose folder
        // was not synced returns.
        node.entries = node.durableEntries;
        node.lockedBy = -1;
        for (auto& [name, child] : node.entries) restore(*child);
    };
    restore(*_root);
}

std::optional<std::string> MemoryFileSystem::Contents(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    const auto node = Find(path);
    if (!node || node->folder) return std::nullopt;
    // This is the live content, including writes not yet synced.
    return node->data;
}

int MemoryFileSystem::Open(const std::filesystem::path& path, int flags, unsigned) {
    std::lock_guard lock(_mutex);
    std::string name;
    const auto folder = ParentOf(path, name);
    if (!folder) return Fail(ENOENT);
    std::shared_ptr<Node> node = Find(path);
    const int access = flags & O_ACCMODE;
    if (node && (flags & O_CREAT) && (flags & O_EXCL)) return Fail(EEXIST);
    if (!node) {
        if (!(flags & O_CREAT)) return Fail(ENOENT);
        node = std::make_shared<Node>();
        // The name enters the live entries only; it takes a Sync on a descriptor of the folder to
        // keep it through LosePower.
        folder->entries[name] = node;
    }
    if (node->folder && access != O_RDONLY) return Fail(EISDIR);
    if (!node->folder && (flags & O_DIRECTORY)) return Fail(ENOTDIR);
    // Truncation empties the live bytes alone, so the old content returns if the power goes before
    // the next Sync.
    if ((flags & O_TRUNC) && access != O_RDONLY) node->data.clear();
    _open[_nextFd] = {node, 0, flags};
    return _nextFd++;
}

int MemoryFileSystem::Stat(int fd, struct stat& info) {
    std::lock_guard lock(_mutex);
    const OpenFile* file = Descriptor(fd);
    if (!file) return Fail(EBADF);
    info = {};
    // Permissions are fixed by kind, because the modes given to Open and MakeDirectory are not
    // kept.
    info.st_mode = file->node->folder ? S_IFDIR | 0755 : S_IFREG | 0644;
    info.st_size = off_t(file->node->data.size());
    return 0;
}

ssize_t MemoryFileSystem::Read(int fd, void* buffer, std::size_t size) {
    std::lock_guard lock(_mutex);
    OpenFile* file = Descriptor(fd);
    if (!file || (file->flags & O_ACCMODE) == O_WRONLY) return Fail(EBADF);
    if (file->node->folder) return Fail(EISDIR);
    const std::string& data = file->node->data;
    // Testing the offset first keeps the unsigned subtraction from wrapping. With 5 bytes, offset
    // 3 and a request for 10, n is 2; the next read gives 0, the end of the file.
    const std::size_t n = file->offset >= data.size() ? 0 : std::min(size, data.size() - file->offset);
    std::memcpy(buffer, data.data() + file->offset, n);
    file->offset += n;
    return ssize_t(n);
}

ssize_t MemoryFileSystem::Write(int fd, const void* data, std::size_t size) {
    std::lock_guard lock(_mutex);
    OpenFile* file = Descriptor(fd);
    if (!file || (file->flags & O_ACCMODE) == O_RDONLY) return Fail(EBADF);
    std::string& content = file->node->data;
    if (file->flags & O_APPEND) file->offset = content.size();
    // Growing first keeps the offset within the string, as replace requires. If another descriptor
    // truncated the file, the gap up to the offset fills with zero bytes. Writing 3 bytes at
    // offset 2 of 6 grows nothing and leaves the last byte alone.
    if (content.size() < file->offset + size) content.resize(file->offset + size);
    content.replace(file->offset, size, static_cast<const char*>(data), size);
    file->offset += size;
    return ssize_t(size);
}

int MemoryFileSystem::Sync(int fd) {
    std::lock_guard lock(_mutex);
    OpenFile* file = Descriptor(fd);
    if (!file) return Fail(EBADF);
    file->node->durableData = file->node->data;
    // Copies the pointers, not the children: syncing a folder keeps its names but not the unsynced
    // bytes of its files.
    file->node->durableEntries = file->node->entries;
    return 0;
}

int MemoryFileSystem::Close(int fd) {
    std::lock_guard lock(_mutex);
    const OpenFile* file = Descriptor(fd);
    if (!file) return Fail(EBADF);
    // Only the descriptor that took the lock gives it up; closing another one on the same file
    // leaves it held.
    if (file->node->lockedBy == fd) file->node->lockedBy = -1;
    _open.erase(fd);
    return 0;
}

int MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::lock_guard lock(_mutex);
    std::string fromName, toName;
    const auto fromFolder = ParentOf(from, fromName);
    const auto toFolder = ParentOf(to, toName);
    if (!fromFolder || !toFolder || !fromFolder->entries.contains(fromName)) return Fail(ENOENT);
    const auto node = fromFolder->entries[fromName];
    if (const auto it = toFolder->entries.find(toName); it != toFolder->entries.end() && it->second->folder)
        return Fail(EISDIR);
    // Erasing before inserting lets a rename onto the same name keep its entry. A file already at
    // the target is replaced, though descriptors open on it still reach the old node.
    fromFolder->entries.erase(fromName);
    toFolder->entries[toName] = node;
    return 0;
}

int MemoryFileSystem::Unlink(const std::filesystem::path& path) {
    std::lock_guard lock(_mutex);
    std::string name;
    const auto folder = ParentOf(path, name);
    if (!folder) return Fail(ENOENT);
    const auto it = folder->entries.find(name);
    if (it == folder->entries.end()) return Fail(ENOENT);
    if (it->second->folder) return Fail(EISDIR);
    folder->entries.erase(it);
    return 0;
}

int MemoryFileSystem::MakeDirectory(const std::filesystem::path& path, unsigned) {
    std::lock_guard lock(_mutex);
    std::string name;
    const auto folder = ParentOf(path, name);
    if (!folder) return Fail(ENOENT);
    if (folder->entries.contains(name)) return Fail(EEXIST);
    auto node = std::make_shared<Node>();
    node->folder = true;
    folder->entries[name] = node;
    return 0;
}

int MemoryFileSystem::Lock(int fd) {
    std::lock_guard lock(_mutex);
    OpenFile* file = Descriptor(fd);
    if (!file) return Fail(EBADF);
    // Never waits: another holder means EWOULDBLOCK at once, while locking again through the same
    // descriptor succeeds.
    if (file->node->lockedBy >= 0 && file->node->lockedBy != fd) return Fail(EWOULDBLOCK);
    file->node->lockedBy = fd;
    return 0;
}

int MemoryFileSystem::List(const std::filesystem::path& folder, std::vector<std::string>& names) {
    std::lock_guard lock(_mutex);
    const auto node = Find(folder);
    if (!node) return Fail(ENOENT);
    if (!node->folder) return Fail(ENOTDIR);
    names.clear();
    // The map yields the live names in sorted order, so listings are repeatable.
    for (const auto& [name, child] : node->entries) names.push_back(name);
    return 0;
}

}  // namespace test
