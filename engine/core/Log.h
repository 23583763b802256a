#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    // Appends to the file; returns false (and keeps logging elsewhere) when it cannot be opened.
    bool OpenFile(const std::string& path);
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    bool _echo = true;
    std::FILE* _file = nullptr;
    int _nextListener = 1;
    std::vector<std::pair<int, Listener>> _listeners;
};

}  // namespace engine
