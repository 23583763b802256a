/*
 * Keeps one counted entry per distinct text: Intern finds or creates it, and Erase removes it when
 * the last SharedString lets go.
 */
#include "engine/core/StringTable.h"

#include <algorithm>
#include <memory>

namespace engine {

StringTable::~StringTable() {
    for (auto& [text, entry] : _entries) delete entry;
}

SharedString StringTable::Intern(std::string_view text) {
    if (text.empty()) return {};
    for (SharedString::Entry* entry : _recent)
        if (entry && entry->text == text) return SharedString(entry);
    auto it = _entries.find(text);
    if (it == _entries.end()) {
        // The key views the entry's own text, which lives as long as the entry.
        auto entry = std::make_unique<SharedString::Entry>(SharedString::Entry{std::string(text), 0, this, nullptr});
        // The entry starts at zero refs and the SharedString returned below adds the first. Until
        // the map holds it, the unique_ptr frees it if emplace throws.
        it = _entries.emplace(std::string_view(entry->text), entry.get()).first;
        entry.release();
    }
    SharedString::Entry* found = it->second;
    _recent[_nextRecent] = found;
    _nextRecent = (_nextRecent + 1) % _recent.size();
    return SharedString(found);
}

void StringTable::Erase(SharedString::Entry* entry) noexcept {
    // The recent slots and the map's key both point at the entry, so they are cleared before it is
    // deleted.
    std::replace(_recent.begin(), _recent.end(), entry, static_cast<SharedString::Entry*>(nullptr));
    _entries.erase(std::string_view(entry->text));
    delete entry;
}

}  // namespace engine
