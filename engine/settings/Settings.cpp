#include "engine/settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

// The file: a header line, one "key<TAB>value" line per setting, and a closing line with the
// count, so that a file cut short or edited into garbage is told apart from a valid one.
namespace {
constexpr std::string_view kHeader = "homestead-settings 1";
constexpr std::string_view kEnd = "end ";

bool ValidKey(std::string_view key) {
    return !key.empty() && std::none_of(key.begin(), key.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}
}  // namespace

Settings::Settings(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) {
    if (!_file.empty()) Load();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        _log.Line("Settings: refused a key with control characters or no text");
        return;
    }
    // Looked up first: a key already there (every cell of a saved world saved again) costs
    // no new string.
    if (auto it = _values.find(key); it != _values.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    _dirty = true;
}

bool Settings::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Settings::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Settings::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

std::vector<std::pair<std::string, int>> Settings::Sorted() const {
    std::vector<std::pair<std::string, int>> all(_values.begin(), _values.end());
    std::sort(all.begin(), all.end());
    return all;
}

void Settings::Load() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;  // first run: nothing stored yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    if (Parse(buffer.str(), error)) return;
    _values.clear();
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    auto aside = _file;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(_file, aside, ec);
    _log.Line("Settings file " + _file.string() + " is damaged (" + error + "); moved to " +
              (ec ? std::string("nowhere: ") + ec.message() : aside.filename().string()) + ", starting from defaults");
}

bool Settings::Parse(const std::string& text, std::string& error) {
    std::string_view rest(text);
    std::size_t lineNumber = 0;
    auto nextLine = [&](std::string_view& line) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return false;  // every line, the last too, ends in \n
        line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++lineNumber;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        error = "line 1: not a settings file";
        return false;
    }
    while (nextLine(line)) {
        if (line.starts_with(kEnd)) {
            std::size_t count = 0;
            const auto digits = line.substr(kEnd.size());
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
            if (ec != std::errc() || p != digits.data() + digits.size() || count != _values.size() || !rest.empty()) {
                error = "line " + std::to_string(lineNumber) + ": the closing count does not match";
                return false;
            }
            _dirty = false;
            return true;
        }
        const std::size_t tab = line.rfind('\t');
        int value = 0;
        const auto number = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (tab == std::string_view::npos || !ValidKey(line.substr(0, tab)) || number.empty() || ec != std::errc() ||
            p != number.data() + number.size()) {
            error = "line " + std::to_string(lineNumber) + ": not a key and a whole number";
            return false;
        }
        _values[std::string(line.substr(0, tab))] = value;
    }
    error = "the file ends before its closing line";
    return false;
}

bool Settings::Flush() {
    if (!_dirty || _file.empty()) return true;
    std::string data;
    data.reserve(32 + _values.size() * 24);
    data += kHeader;
    data += '\n';
    for (const auto& [key, value] : _values) {
        data += key;
        data += '\t';
        char number[16];
        data.append(number, std::to_chars(number, number + sizeof number, value).ptr);
        data += '\n';
    }
    data += kEnd;
    data += std::to_string(_values.size());
    data += '\n';

    auto temporary = _file;
    temporary += ".tmp";
    if (const std::string error = WriteFileAtomically(_file, temporary, data); !error.empty()) {
        _log.Line("Settings: cannot write " + _file.string() + ": " + error);
        return false;
    }
    _dirty = false;
    return true;
}
}  // namespace engine
