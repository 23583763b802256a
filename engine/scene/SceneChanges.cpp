/*
 * Holds one list of notices shared by the readers, each with its own cursor into it. Appending
 * adds at the back, reading copies from the reader's cursor to the end and moves the cursor there,
 * and trimming cuts off the front that no cursor still needs. When the list is lost, the cursors
 * go back to 0 and a flag makes each reader's next read return false.
 */
#include "engine/scene/SceneChanges.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

SceneChanges::ReaderId SceneChanges::Subscribe() {
    _readers.push_back({_nextId, _notices.size(), true});
    _listening = true;
    return _nextId++;
}

void SceneChanges::Unsubscribe(ReaderId reader) {
    std::erase_if(_readers, [&](const Reader& r) { return r.id == reader; });
    _listening = !_readers.empty();
    // The reader that left may have been the slowest; with none left, the whole list goes.
    Trim();
}

void SceneChanges::Append(const GameObject& object, std::uint8_t kinds) {
    // The same object noted twice in a row (a walk setting position, then rotation) is one
    // notice, unless a reader has already read the first.
    const ObjectRef ref = object.Ref();
    if (!_notices.empty() && _notices.back().object == ref && Unread(_notices.size() - 1)) {
        _notices.back().kinds |= kinds;
        return;
    }
    if (_notices.size() >= kMostKept) {
        // The new notice is dropped too, since flagged readers must look at the whole scene
        // anyway.
        LoseAll();
        return;
    }
    _notices.push_back({ref, kinds});
}

void SceneChanges::LoseAll() {
    _notices.clear();
    for (Reader& r : _readers) {
        r.cursor = 0;
        r.lost = true;
    }
}

bool SceneChanges::Read(ReaderId reader, std::vector<Notice>& out) {
    out.clear();
    auto it = std::find_if(_readers.begin(), _readers.end(), [&](const Reader& r) { return r.id == reader; });
    if (it == _readers.end()) return false;
    out.assign(_notices.begin() + std::ptrdiff_t(it->cursor), _notices.end());
    it->cursor = _notices.size();
    const bool whole = !it->lost;
    it->lost = false;
    Trim();
    return whole;
}

bool SceneChanges::Unread(std::size_t place) const {
    for (const Reader& r : _readers)
        if (r.cursor > place) return false;
    return true;
}

// What every reader has read goes.
void SceneChanges::Trim() {
    std::size_t read = _notices.size();
    for (const Reader& r : _readers) read = std::min(read, r.cursor);
    if (read == 0) return;
    _notices.erase(_notices.begin(), _notices.begin() + std::ptrdiff_t(read));
    // Cursors shift with the list: at 5 and 3, three notices go and they become 2 and 0.
    for (Reader& r : _readers) r.cursor -= read;
}

}  // namespace engine
