#include "engine/settings/Settings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Assert.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/io/PlainFile.h"

namespace engine {

// The file: a header line, one "key<TAB>value" line per setting, and a closing line with the
// count, so that a file cut short or edited into garbage is told apart from a valid one.
namespace {
constexpr std::string_view kHeader = "homestead-settings 1";
constexpr std::string_view kEnd = "end ";

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF. The state dump and the save writers would refuse anything else.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = (unsigned char)text[i];
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
        if (length == 0 || byte > 0xf4 || i + length > text.size()) return false;
        std::uint32_t point = byte & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = (unsigned char)text[i + k];
            if ((next & 0xc0) != 0x80) return false;
            point = (point << 6) | (next & 0x3f);
        }
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

bool ValidKey(std::string_view key) {
    // Nearly every key is printable ASCII: one pass without branches says so.
    bool printable = true;
    for (const char c : key) printable &= (unsigned char)(c - 0x20) < 0x5f;
    if (printable) return !key.empty();
    return !key.empty() &&
           std::none_of(key.begin(), key.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; }) &&
           IsUtf8(key);
}

// Keys of a saved world are short: one that fits (and whose source has as many bytes left) is
// copied as a fixed block, a few moves instead of a call per line; the buffer has that much
// room past its last line.
constexpr std::size_t kShortKey = 32;

// "key<TAB>value<NEWLINE>" at out; returns the end. Small values (the numbers of buildings)
// come from a table of two digits.
char* PutLine(char* out, std::string_view key, const char* keysEnd, int value) {
    if (key.size() <= kShortKey && key.data() + kShortKey <= keysEnd) std::memcpy(out, key.data(), kShortKey);
    else std::memcpy(out, key.data(), key.size());
    out += key.size();
    *out++ = '\t';
    if (value >= 0 && value < 100) {
        static constexpr char kDigits[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        const char* pair = kDigits + 2 * value;
        if (value >= 10) *out++ = pair[0];
        *out++ = pair[1];
    } else {
        out = std::to_chars(out, out + 11, value).ptr;
    }
    *out++ = '\n';
    return out;
}

std::uint32_t HashOf(std::string_view key) {
    const std::uint64_t h = std::hash<std::string_view>{}(key);
    return std::uint32_t(h ^ (h >> 32));
}
}  // namespace

Settings::Settings(std::filesystem::path file, Log& log) : Settings(std::move(file), log, FileSystem::Real()) {}

Settings::Settings(std::filesystem::path file, Log& log, FileSystem& files)
    : _file(std::move(file)), _log(log), _files(files) {
    if (!_file.empty()) Load();
}

Settings::~Settings() { AwaitWrite(); }

Settings::Entry* Settings::Find(std::string_view key, std::uint32_t hash) const {
    IndexAdded();
    if (_slots.empty()) return nullptr;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = _slots[i];
        if (slot == kEmpty) return nullptr;
        if (slot == kRemoved) continue;
        const Entry& e = _entries[slot - 1];
        if (e.hash == hash && KeyOf(e) == key) {
            _cursor = slot;
            return const_cast<Entry*>(&e);
        }
    }
}

Settings::Entry* Settings::FindNext(std::string_view key) const {
    if (_cursor >= _entries.size()) return nullptr;
    const Entry& e = _entries[_cursor];
    if (!e.live || e.keyLength != key.size() || KeyOf(e) != key) return nullptr;
    ++_cursor;
    return const_cast<Entry*>(&e);
}

void Settings::Insert(std::string_view key, std::uint32_t hash, int value) {
    if (_keys.size() + key.size() > 0xffffffffu || _entries.size() >= 0x7fffffffu) {
        _log.Line("Settings: refused a key: the store is full");
        return;
    }
    IndexAdded();
    // At most half the slots in use keeps probes short; a store that deleted much is
    // compacted at the same time.
    if ((_used + 1) * 2 > _slots.size()) Rebuild(SlotsToGrowTo());
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = hash & mask;
    while (_slots[i] != kEmpty && _slots[i] != kRemoved) i = (i + 1) & mask;
    if (_slots[i] == kEmpty) ++_used;
    _entries.push_back({std::uint32_t(_keys.size()), std::uint32_t(key.size()), hash, value, true});
    _keys.append(key);
    _slots[i] = std::uint32_t(_entries.size());
    _indexed = _entries.size();
    _cursor = _entries.size();
    ++_live;
}

void Settings::AddNew(std::string_view key, int value) {
    HOMESTEAD_ASSERT(!HasKey(key), "a key added as new is not stored yet");
    AwaitWrite();
    if (_keys.size() + key.size() > 0xffffffffu || _entries.size() >= 0x7fffffffu) {
        _log.Line("Settings: refused a key: the store is full");
        return;
    }
    if (!ValidKey(key)) {
        _log.Line("Settings: refused a key that is not UTF-8 text without control characters");
        return;
    }
    // The hash waits for the index too.
    _entries.push_back({std::uint32_t(_keys.size()), std::uint32_t(key.size()), 0, value, true});
    _keys.append(key);
    _cursor = _entries.size();
    ++_live;
    _dirty = true;
}

// Logically const: the index is only a faster way to what the entries hold.
void Settings::IndexAdded() const {
    if (_indexed == _entries.size()) return;
    auto& self = const_cast<Settings&>(*this);
    self.AwaitWrite();  // the entries' hashes are written, and a rebuild moves the entries
    for (std::size_t n = _indexed; n < _entries.size(); ++n) self._entries[n].hash = HashOf(KeyOf(_entries[n]));
    if (_used + (_entries.size() - _indexed) > _slots.size() / 2) {
        self.Rebuild(SlotsToGrowTo());
        return;
    }
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t n = _indexed; n < _entries.size(); ++n) {
        std::size_t i = _entries[n].hash & mask;
        while (_slots[i] != kEmpty && _slots[i] != kRemoved) i = (i + 1) & mask;
        if (_slots[i] == kEmpty) ++self._used;
        self._slots[i] = std::uint32_t(n + 1);
    }
    self._indexed = _entries.size();
}

void Settings::Rebuild(std::size_t slotCount) {
    if (_live != _entries.size()) {
        std::string keys;
        keys.reserve(_keys.size());
        std::size_t kept = 0;
        for (const Entry& e : _entries) {
            if (!e.live) continue;
            Entry moved = e;
            moved.keyOffset = std::uint32_t(keys.size());
            keys.append(KeyOf(e));
            _entries[kept++] = moved;
        }
        _entries.resize(kept);
        _keys = std::move(keys);
    }
    _indexed = _entries.size();
    _slots.assign(slotCount, kEmpty);
    const std::size_t mask = slotCount - 1;
    for (std::size_t n = 0; n < _entries.size(); ++n) {
        std::size_t i = _entries[n].hash & mask;
        while (_slots[i] != kEmpty) i = (i + 1) & mask;
        _slots[i] = std::uint32_t(n + 1);
    }
    _used = _entries.size();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const Entry* e = FindNext(key);
    if (!e) e = Find(key, HashOf(key));
    return e ? e->value : defaultValue;
}

void Settings::SetInt(std::string_view key, int value) {
    AwaitWrite();
    // A key already stored was valid when it came in; only a new one is checked.
    Entry* e = FindNext(key);
    const std::uint32_t hash = e ? 0 : HashOf(key);
    if (!e) e = Find(key, hash);
    if (e) {
        if (e->value == value) return;
        e->value = value;
    } else if (ValidKey(key)) {
        Insert(key, hash, value);
    } else {
        _log.Line("Settings: refused a key that is not UTF-8 text without control characters");
        return;
    }
    _dirty = true;
}

void Settings::Reserve(std::size_t keys, std::size_t keyBytes) {
    if (keys >= 0x7fffffffu || keyBytes >= 0xffffffffu) return;  // past what the store takes; Insert refuses the excess
    AwaitWrite();
    _entries.reserve(keys);
    _keys.reserve(keyBytes);
    // The index gets room for them when it next grows: a store filled through AddNew and
    // flushed (a new world's first save) never needs it.
    _reservedKeys = std::max(_reservedKeys, keys);
}

// Insert keeps at most half the slots in use.
std::size_t Settings::SlotsToGrowTo() const {
    return std::max({std::size_t(64), std::bit_ceil((_live + 1) * 4), std::bit_ceil((_reservedKeys + 1) * 2)});
}

bool Settings::HasKey(std::string_view key) const { return Find(key, HashOf(key)) != nullptr; }

bool Settings::HasKeyWithPrefix(std::string_view prefix) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.live && KeyOf(e).starts_with(prefix); });
}

void Settings::DeleteKey(std::string_view key) {
    AwaitWrite();
    const std::uint32_t hash = HashOf(key);
    Entry* e = Find(key, hash);
    if (!e) return;
    ++_removals;
    e->live = false;
    const std::uint32_t number = std::uint32_t(e - _entries.data()) + 1;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (_slots[i] == number) {
            _slots[i] = kRemoved;
            break;
        }
    --_live;
    _dirty = true;
}

void Settings::DeleteAll() {
    AwaitWrite();
    if (_live == 0) return;
    ++_removals;
    _keys.clear();
    _entries.clear();
    _slots.clear();
    _live = _used = _indexed = 0;
    _dirty = true;
}

std::vector<std::pair<std::string, int>> Settings::Sorted() const {
    std::vector<std::pair<std::string, int>> all;
    all.reserve(_live);
    for (const Entry& e : _entries)
        if (e.live) all.emplace_back(std::string(KeyOf(e)), e.value);
    std::sort(all.begin(), all.end());
    return all;
}

void Settings::Load() {
    FileRead read = ReadPlainFile(_files, _file, kMaximumFileSize, _file.string());
    if (read.status == FileRead::Status::Missing) return;  // first run: nothing stored yet
    std::string error = read.error;
    if (read.status == FileRead::Status::Failed && !read.tooLarge) {
        // The file may hold a whole world: it stays exactly as it is, and so does everything
        // the player has until the fault is mended.
        _problem = "Settings: " + error + "; playing with defaults, and the file is left untouched";
        _log.Line(_problem);
        return;
    }
    if (!read.tooLarge && Parse(read.text, error)) return;
    DeleteAll();
    _dirty = false;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    auto aside = _file;
    aside += ".damaged-" + std::to_string(stamp);
    const bool moved = _files.Rename(_file, aside) == 0;
    const std::string where = moved ? aside.filename().string() : SystemError("nowhere", errno);
    _log.Line("Settings file " + _file.string() + " is damaged (" + error + "); moved to " + where +
              ", starting from defaults");
    if (!moved) _problem = "Settings: " + _file.string() + " is damaged and cannot be moved aside; it is left untouched";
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
    // Room for every line up front: a saved world's file is one long run of inserts.
    const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
    _entries.reserve(lines);
    _keys.reserve(text.size());
    Rebuild(std::max<std::size_t>(64, std::bit_ceil((lines + 1) * 2)));
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        error = "line 1: not a settings file";
        return false;
    }
    // Every line is read and checked first, then the keys go into the index: a saved world's
    // hundred thousand keys land in random places of it, and knowing the keys to come lets each
    // one's place be fetched while the keys before it go in.
    struct Line {
        std::string_view key;
        std::uint32_t hash;
        int value;
    };
    std::vector<Line> read;
    read.reserve(lines);
    std::size_t endLine = 0;
    std::string_view endText;
    while (nextLine(line)) {
        if (line.starts_with(kEnd)) {
            endLine = lineNumber;
            endText = line.substr(kEnd.size());
            break;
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
        const std::string_view key = line.substr(0, tab);
        read.push_back({key, HashOf(key), value});
    }
    if (endLine == 0) {
        error = "the file ends before its closing line";
        return false;
    }
    constexpr std::size_t kAhead = 16;
    for (std::size_t n = 0; n < read.size(); ++n) {
        if (n + kAhead < read.size()) __builtin_prefetch(&_slots[read[n + kAhead].hash & (_slots.size() - 1)]);
        const Line& l = read[n];
        if (Entry* e = Find(l.key, l.hash))
            e->value = l.value;  // a key written twice: the later line holds
        else
            Insert(l.key, l.hash, l.value);
    }
    std::size_t count = 0;
    auto [p, ec] = std::from_chars(endText.data(), endText.data() + endText.size(), count);
    if (ec != std::errc() || p != endText.data() + endText.size() || count != _live || !rest.empty()) {
        error = "line " + std::to_string(endLine) + ": the closing count does not match";
        return false;
    }
    _dirty = false;
    return true;
}

bool Settings::Flush() {
    AwaitWrite();
    if (!_problem.empty()) return false;
    if (!_dirty || _file.empty()) return true;
    _dirty = false;
    if (_writeBehind > 0) {
        try {
            _writer = std::thread([this] {
                try {
                    _writeError = WriteFile();
                } catch (const std::exception& e) {  // the text's buffer could not be had
                    _writeError = e.what();
                }
            });
            return true;
        } catch (const std::system_error&) {  // no thread to be had: written here
        }
    }
    if (const std::string error = WriteFile(); !error.empty()) {
        WriteFailed(error);
        return false;
    }
    return true;
}

std::string Settings::WriteFile() const {
    // Sized for the longest numbers first and written through a cursor: the text of a saved
    // world is a megabyte of short lines.
    constexpr std::size_t kLongestLine = 1 + 11 + 1;  // tab, "-2147483648", newline
    const std::size_t longest =
        kHeader.size() + 1 + _keys.size() + _live * kLongestLine + kEnd.size() + 21 + kShortKey;
    const auto text = std::make_unique_for_overwrite<char[]>(longest);  // every byte is written before use
    char* out = text.get();
    auto put = [&](std::string_view part) {
        std::memcpy(out, part.data(), part.size());
        out += part.size();
    };
    put(kHeader);
    *out++ = '\n';
    const char* const keysEnd = _keys.data() + _keys.size();
    for (const Entry& e : _entries)
        if (e.live) out = PutLine(out, KeyOf(e), keysEnd, e.value);
    put(kEnd);
    out = std::to_chars(out, out + 20, _live).ptr;
    *out++ = '\n';
    return WriteFileAtomically(_files, _file, std::string_view(text.get(), std::size_t(out - text.get())));
}

void Settings::AwaitWrite() {
    if (!_writer.joinable()) return;
    _writer.join();
    if (!_writeError.empty()) WriteFailed(std::exchange(_writeError, {}));
}

void Settings::WriteFailed(const std::string& error) {
    _log.Line("Settings: cannot write " + _file.string() + ": " + error);
    _dirty = true;  // the next flush tries again
}
}  // namespace engine
