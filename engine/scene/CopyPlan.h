#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {

struct FieldInfo;
class GameObject;
class ObjectPool;
struct TypeInfo;

// How to copy one template's prototype tree, worked out once from the declarations: the
// objects in creation order with their parents, and per component the runs of bytes that its
// plain fields occupy (each run one memcpy) and the few fields that need their own copy
// (texts, lists, references to map onto the copy's objects).
class CopyPlan {
public:
    explicit CopyPlan(const GameObject& prototype);

    // New objects, not yet part of the scene; the first is the copy's root. Throws
    // engine::Error when an object of the prototype has gone since the plan was made.
    GameObject& Copy(ObjectPool& pool) const;
    std::size_t ObjectCount() const { return _objects.size(); }

    struct Span {
        std::uint32_t offset, size;
    };

private:
    struct Object {
        ObjectRef prototype;
        std::uint32_t parent;  // index in _objects; the root names itself
        std::uint32_t children;
    };
    // One copy's objects: the prototype's and the copy's.
    struct Pair {
        const GameObject* from;
        GameObject* to;
    };
    struct Part {
        std::uint32_t object;
        std::uint32_t slot;
        const TypeInfo* type;
        std::uint32_t firstSpan, spanCount;
        std::uint32_t firstField, fieldCount;
    };
    void Add(const GameObject& object, std::uint32_t parent);

    std::vector<Object> _objects;
    std::vector<Part> _parts;
    std::vector<Span> _spans;
    std::vector<const FieldInfo*> _fields;
    // Reused by every copy: a copy runs no code of the game, so it never starts another.
    mutable std::vector<Pair> _pairs;
};

}  // namespace engine
