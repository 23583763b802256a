#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

class StringTable;

// A text kept once in its table however many hold it: the thousands of objects of a
// generated world named "Blades" or tagged "Untagged" share one string instead of carrying
// a copy each. The text goes when its last holder does. An empty one needs no table.
class SharedString {
public:
    SharedString() = default;
    SharedString(const SharedString& other) : _entry(other._entry) {
        if (_entry) ++_entry->refs;
    }
    SharedString(SharedString&& other) noexcept : _entry(std::exchange(other._entry, nullptr)) {}
    SharedString& operator=(SharedString other) noexcept {
        std::swap(_entry, other._entry);
        return *this;
    }
    ~SharedString() { Release(); }

    const std::string& Text() const;
    // One word the table's owner may keep with the text (the host: where it lists the objects
    // of that name), found without hashing the text. Null until set, and for the empty text,
    // which has no place to keep it.
    void* OwnerData() const { return _entry ? _entry->ownerData : nullptr; }
    void SetOwnerData(void* data) const {
        if (_entry) _entry->ownerData = data;
    }

private:
    friend class StringTable;
    struct Entry {
        std::string text;
        std::uint32_t refs;
        StringTable* table;
        void* ownerData = nullptr;
    };
    explicit SharedString(Entry* entry) : _entry(entry) { ++entry->refs; }
    void Release() noexcept;

    Entry* _entry = nullptr;
};

// The texts of one host's object names and tags. It must outlive every SharedString it gave.
class StringTable {
public:
    StringTable() = default;
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    SharedString Intern(std::string_view text);
    std::size_t Count() const { return _entries.size(); }

private:
    friend class SharedString;
    void Erase(SharedString::Entry* entry) noexcept;

    std::unordered_map<std::string_view, SharedString::Entry*> _entries;
    // The last texts asked for: a template's copies ask for the same few names in turn, and
    // comparing a short text is cheaper than hashing it.
    std::array<SharedString::Entry*, 8> _recent{};
    std::size_t _nextRecent = 0;
};

inline const std::string& SharedString::Text() const {
    static const std::string empty;
    return _entry ? _entry->text : empty;
}

inline void SharedString::Release() noexcept {
    if (_entry && --_entry->refs == 0) _entry->table->Erase(_entry);
    _entry = nullptr;
}

}  // namespace engine
