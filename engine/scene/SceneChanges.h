#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {

class GameObject;

// What changed in the running scene since a reader last looked, for a side that keeps its own
// copy of part of the scene (the drawing side's set of drawn things) instead of walking every
// object each frame. The host and its objects note each change; while nobody reads, a note
// costs one test. Notices name objects by handle, so a reader never keeps a pointer across
// frames: an object that went in between is a handle that finds nothing.
class SceneChanges {
public:
    enum Kind : std::uint8_t {
        kCreated = 1,     // spawned into the scene, with its descendants
        kDestroyed = 2,   // going at the end of this frame
        kActivation = 4,  // it or its place in the hierarchy switched active or inactive
        kMoved = 8,       // its local transform or its parent changed: its descendants moved too
        kChanged = 16,    // a component was added to it
    };
    // The kinds whose change reaches every descendant of the object.
    static constexpr std::uint8_t kWholeTree = kCreated | kActivation | kMoved;
    struct Notice {
        ObjectRef object;
        std::uint8_t kinds = 0;
    };
    using ReaderId = std::uint32_t;

    // A new reader starts as one that lost everything: it looks at the whole scene first.
    ReaderId Subscribe();
    void Unsubscribe(ReaderId reader);
    bool Listening() const { return _listening; }

    void Note(const GameObject& object, std::uint8_t kinds) {
        if (_listening) Append(object, kinds);
    }
    // The whole scene changed (one unloaded, too many notices kept): every reader starts over.
    void LoseAll();

    // The notices since this reader last read, oldest first, an object possibly more than once.
    // False when notices were lost since: the reader must look at the whole scene again (out
    // then holds what came after the loss).
    bool Read(ReaderId reader, std::vector<Notice>& out);

    // Notices kept for readers that do not read; past this they are dropped and every reader
    // starts over, which for a change this large is no dearer than reading them.
    static constexpr std::size_t kMostKept = 1u << 18;

private:
    struct Reader {
        ReaderId id;
        std::size_t cursor;  // into _notices
        bool lost;
    };
    void Append(const GameObject& object, std::uint8_t kinds);
    bool Unread(std::size_t place) const;
    void Trim();

    std::vector<Notice> _notices;
    std::vector<Reader> _readers;
    ReaderId _nextId = 1;
    bool _listening = false;
};

}  // namespace engine
