#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem;

// The game's log: plain lines, no levels. Lines go to stderr, to an optional file and to
// any listeners (tests capture lines through one).
class Log {
public:
    using Listener = std::function<void(std::string_view)>;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Line(std::string_view text);
    // A line for the log file and the listeners only: traces a player need not read on the
    // terminal.
    void Trace(std::string_view text);

    void SetEchoToStderr(bool echo) { _echo = echo; }
    // Appends to the file, which must be a plain file (never a link, a pipe or a device).
    // A file grown past kMaximumFileSize is moved to NAME.old first, so the log never fills
    // the disk. Returns false with error set (and keeps logging elsewhere) when it cannot.
    bool OpenFile(FileSystem& files, const std::string& path, std::string& error);
    static constexpr std::size_t kMaximumFileSize = 16u << 20;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    bool _echo = true;
    FileSystem* _files = nullptr;
    int _file = -1;
    int _nextListener = 1;
    std::vector<std::pair<int, Listener>> _listeners;
};

}  // namespace engine
