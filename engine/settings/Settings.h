#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Log;

// Stored settings: integers under string keys, kept in one file in the data directory.
// A flush replaces the file atomically (write aside, fsync, rename), so a crash at any moment
// leaves the old or the new content. A damaged file is moved aside for inspection, one log
// line says so, and play starts from defaults.
class Settings {
public:
    // An empty path keeps the settings in memory only.
    Settings(std::filesystem::path file, Log& log);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Keys are texts without control characters; a key with one is refused with a log line.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when something changed since the last flush. Returns false (with a log
    // line) when the file could not be written; the values stay in memory.
    bool Flush();

    std::size_t Count() const { return _values.size(); }
    const std::filesystem::path& File() const { return _file; }
    // Calls visit(key, value) for every key that starts with prefix, in no particular order.
    template <class F>
    void ForEachWithPrefix(std::string_view prefix, F&& visit) const {
        for (const auto& [key, value] : _values)
            if (key.starts_with(prefix)) visit(std::string_view(key), value);
    }
    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, int>> Sorted() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Load();
    bool Parse(const std::string& text, std::string& error);

    std::filesystem::path _file;
    Log& _log;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> _values;
    bool _dirty = false;
};

}  // namespace engine
