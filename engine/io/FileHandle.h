#pragma once
#include "engine/io/FileSystem.h"

namespace engine {

// A descriptor of a file system, closed on every way out.
class FileHandle {
public:
    FileHandle(FileSystem& files, int fd) : _files(&files), _fd(fd) {}
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle&& other) noexcept : _files(other._files), _fd(other._fd) { other._fd = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Gives the descriptor up without closing it.
    int Release() {
        const int fd = _fd;
        _fd = -1;
        return fd;
    }
    // Closes now; returns the close's own result, which for a written file can be its error.
    int Close();

private:
    void Reset() {
        if (_fd >= 0) _files->Close(_fd);
        _fd = -1;
    }
    FileSystem* _files;
    int _fd;
};

}  // namespace engine
