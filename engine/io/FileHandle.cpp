/*
 * Clears _fd before closing, so a second Close does nothing and returns 0; move assignment first
 * closes what it held.
 */
#include "engine/io/FileHandle.h"

namespace engine {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        _files = other._files;
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

int FileHandle::Close() {
    const int fd = _fd;
    _fd = -1;
    return fd < 0 ? 0 : _files->Close(fd);
}

}  // namespace engine
