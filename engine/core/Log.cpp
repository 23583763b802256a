#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

Log::Log() = default;

Log::~Log() {
    if (_file) std::fclose(_file);
}

void Log::Line(std::string_view text) {
    if (_echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (_file) {
        std::fwrite(text.data(), 1, text.size(), _file);
        std::fputc('\n', _file);
        std::fflush(_file);
    }
    for (auto& [id, listener] : _listeners) listener(text);
}

void Log::Trace(std::string_view text) {
    const bool echo = std::exchange(_echo, false);
    Line(text);
    _echo = echo;
}

bool Log::OpenFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    if (_file) std::fclose(_file);
    _file = file;
    return true;
}

int Log::AddListener(Listener listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void Log::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
