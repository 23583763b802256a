#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class FileSystem;
class Log;

// Stored settings: integers under string keys, kept in one file in the data directory.
// A flush replaces the file atomically (write aside, fsync, rename), so a crash at any moment
// leaves the old or the new content. A damaged file is moved aside for inspection, one log
// line says so, and play starts from defaults. Only a missing file is a first run: a file
// that is there but cannot be read (no permission, an I/O error, a pipe or a folder in its
// place) is left as it is, play goes on with defaults and nothing is written over it.
//
// A saved world holds tens of thousands of keys that are read and written in the same order
// every time, so the store keeps them flat: key texts side by side in one buffer, entries in
// the order they were first set (which is also the file's order), and an open-addressing index
// of entry numbers. A walk in that order touches memory front to back; a lookup costs one
// probe into a small index and no allocation.
class Settings {
public:
    // An empty path keeps the settings in memory only.
    Settings(std::filesystem::path file, Log& log);
    Settings(std::filesystem::path file, Log& log, FileSystem& files);
    // A write still under way is waited for.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    // Larger files are taken as damaged without being read: a saved world of a million cells
    // is some 30 MiB.
    static constexpr std::size_t kMaximumFileSize = 256u << 20;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Keys are UTF-8 texts without control characters; any other key is refused with a log line.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    // Whether any stored key starts with prefix.
    bool HasKeyWithPrefix(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Room for this many keys in all, and this many bytes of their texts, so that a writer about
    // to add many (the first save of a world's map) does not grow and re-index the store as it goes.
    void Reserve(std::size_t keys, std::size_t keyBytes = 0);
    // Adds a key the store does not hold, which the caller knows (the first save of a world's
    // map writes keys of a prefix nothing stored has yet, each once), without looking it up:
    // it enters the index only when a lookup next needs it, so a save that ends with a flush
    // never pays for indexing a hundred thousand keys. A key that is not valid is refused as
    // SetInt refuses it.
    void AddNew(std::string_view key, int value);
    // Writes the file when something changed since the last flush. Returns false (with a log
    // line) when the file could not be written, and without writing when the stored file
    // could not be read; the values stay in memory.
    bool Flush();
    // While one is open (they nest), Flush hands the file's text and its writing (write, fsync,
    // rename, the folder's fsync) to a worker thread and returns true at once; the next change
    // to the store, the next Flush and the outermost scope's end wait for it, and a write that
    // failed is logged then and left to be written again, as Flush leaves it. The host opens
    // one around unloading a scene: a large world's map is saved as it goes, and the scene's
    // objects can go while the disk takes it. The file is the same as Flush writes.
    class WriteBehind {
    public:
        explicit WriteBehind(Settings& settings) : _settings(settings) { ++_settings._writeBehind; }
        ~WriteBehind() {
            if (--_settings._writeBehind == 0) _settings.AwaitWrite();
        }
        WriteBehind(const WriteBehind&) = delete;
        WriteBehind& operator=(const WriteBehind&) = delete;

    private:
        Settings& _settings;
    };
    // Why the stored file was not read and will not be written this session; empty when it was
    // read, or there was none.
    const std::string& Problem() const { return _problem; }

    std::size_t Count() const { return _live; }
    // Bytes of the stored keys' texts (deleted ones included until the store is compacted).
    std::size_t KeyBytes() const { return _keys.size(); }
    // Rises whenever keys are deleted: a writer that knows which of its keys are already
    // stored can tell whether that is still true.
    std::uint64_t Removals() const { return _removals; }
    const std::filesystem::path& File() const { return _file; }
    // Calls visit(key, value) for every key that starts with prefix, in the order the keys
    // were first set.
    template <class F>
    void ForEachWithPrefix(std::string_view prefix, F&& visit) const {
        for (const Entry& e : _entries)
            if (e.live) {
                const std::string_view key = KeyOf(e);
                if (key.starts_with(prefix)) visit(key, e.value);
            }
    }
    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, int>> Sorted() const;

private:
    struct Entry {
        std::uint32_t keyOffset;  // into _keys
        std::uint32_t keyLength;
        std::uint32_t hash;       // compared before the text
        std::int32_t value;
        bool live;
    };
    static constexpr std::uint32_t kEmpty = 0;               // index slot never used
    static constexpr std::uint32_t kRemoved = 0xffffffffu;   // slot whose entry was deleted

    std::string_view KeyOf(const Entry& e) const { return {_keys.data() + e.keyOffset, e.keyLength}; }
    // The entry of key, or none.
    Entry* Find(std::string_view key, std::uint32_t hash) const;
    // The entry after the one last found, when it holds key: a world saved again writes its
    // keys in the order they were stored, so most lookups end here without hashing.
    Entry* FindNext(std::string_view key) const;
    void Insert(std::string_view key, std::uint32_t hash, int value);
    void Rebuild(std::size_t slotCount);  // drops deleted entries and re-indexes
    std::size_t SlotsToGrowTo() const;
    // Enters the entries AddNew left out of the index; every use of the index calls it first.
    void IndexAdded() const;
    void Load();
    bool Parse(const std::string& text, std::string& error);
    // The file's text written in place of the file; the failure, or an empty text.
    std::string WriteFile() const;
    // Waits for the write a WriteBehind scope handed on, if one is under way, and logs its
    // failure. Everything that changes the entries or the key texts, which the worker reads,
    // calls it first.
    void AwaitWrite();
    void WriteFailed(const std::string& error);

    std::filesystem::path _file;
    Log& _log;
    FileSystem& _files;
    std::string _problem;
    std::string _keys;                  // every entry's key text, back to back
    std::vector<Entry> _entries;        // in the order keys were first set
    std::vector<std::uint32_t> _slots;  // entry number + 1, kEmpty or kRemoved; size a power of two
    std::size_t _live = 0;
    std::size_t _used = 0;              // slots that are not kEmpty
    std::size_t _indexed = 0;           // entries before this one are in the index
    std::size_t _reservedKeys = 0;      // the index grows to hold this many at least
    mutable std::size_t _cursor = 0;    // the entry after the one last found or added
    bool _dirty = false;
    std::uint64_t _removals = 0;
    int _writeBehind = 0;     // open WriteBehind scopes
    std::thread _writer;      // the write handed on, until it is waited for
    std::string _writeError;  // the writer's outcome, read once it is joined
};

}  // namespace engine
