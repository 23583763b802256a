/*
 * Hands each line to stderr, the log file and the listeners, in that order. Line does the work,
 * and Trace borrows it with the echo switched off. OpenFile swaps in a new descriptor only once it
 * is open, so a failure leaves the earlier one in use. The FileSystem is kept by pointer for later
 * writes and the final close, so it must outlive the log.
 */
#include "engine/core/Log.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "engine/io/PlainFile.h"

namespace engine {

Log::Log() = default;

Log::~Log() {
    if (_file >= 0) _files->Close(_file);
}

void Log::Line(std::string_view text) {
    if (_echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (_file >= 0) {
        // One write per line, so lines of two writers never interleave mid-line. A full disk
        // loses log lines, never the game.
        std::string line(text);
        line += '\n';
        (void)WriteAll(*_files, _file, line);
    }
    // Listeners run while the list is being walked, so one must not add or remove listeners from
    // inside its call.
    for (auto& [id, listener] : _listeners) listener(text);
}

void Log::Trace(std::string_view text) {
    const bool echo = std::exchange(_echo, false);
    Line(text);
    _echo = echo;
}

bool Log::OpenFile(FileSystem& files, const std::string& path, std::string& error) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT;
    FileHandle file = OpenPlainFile(files, path, kFlags, 0644, path, error);
    if (!file.IsOpen()) return false;
    struct stat info {};
    // A file of exactly the maximum size is still appended to, and when Stat fails the size check
    // is skipped.
    if (files.Stat(file.Get(), info) == 0 && std::size_t(info.st_size) > kMaximumFileSize) {
        file.Close();
        if (files.Rename(path, path + ".old") != 0) {
            error = SystemError("cannot move the full log " + path + " aside", errno);
            return false;
        }
        file = OpenPlainFile(files, path, kFlags, 0644, path, error);
        if (!file.IsOpen()) return false;
    }
    if (_file >= 0) _files->Close(_file);
    _files = &files;
    _file = file.Get();
    (void)file.Release();
    return true;
}

int Log::AddListener(Listener listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void Log::RemoveListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
