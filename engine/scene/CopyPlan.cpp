/*
 * Flattens a prototype tree into lists once, then makes copies by walking those lists. Objects
 * stand parent before child, and each component's part names its ranges in the shared span and
 * field lists. Copy works in passes: check the prototypes, create and link the objects, add the
 * components, then fill them. The pairs of source and copy, built in the first two passes, serve
 * the later ones.
 */
#include "engine/scene/CopyPlan.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/Declaration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectKeyList.h"
#include "engine/scene/ObjectPool.h"

namespace engine {

namespace {
// The copy's objects by the prototype's: references among the prototype's own objects are
// turned onto the copy's, every other reference is kept.
template <class Pairs>
class PlanMap : public CopyContext {
public:
    explicit PlanMap(const Pairs& pairs) : _pairs(pairs) {}
    ObjectRef Map(const ObjectRef& ref) const override {
        const GameObject* o = ref.Get();
        // A null reference matches no pair, since every source object was checked, and so stays
        // null.
        for (const auto& pair : _pairs)
            if (pair.from == o) return pair.to->Ref();
        return ref;
    }

private:
    const Pairs& _pairs;
};

// Plain fields in the order they lie in the component, each run of touching ones merged.
std::vector<CopyPlan::Span> PlainSpans(const Component& c, const std::vector<FieldInfo>& fields) {
    std::vector<CopyPlan::Span> spans;
    for (const FieldInfo& f : fields)
        if (!f.stateOnly && f.plainSize) spans.push_back({std::uint32_t(f.offset(c)), std::uint32_t(f.plainSize)});
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::vector<CopyPlan::Span> merged;
    for (const CopyPlan::Span& s : spans) {
        // Spans 32+4 and 36+12 touch and become 32+16; one at 52 starts a new run, leaving the gap
        // at 48 uncopied. The max keeps the longer end when a span lies inside the run.
        if (!merged.empty() && merged.back().offset + merged.back().size >= s.offset)
            merged.back().size = std::max(merged.back().size, s.offset + s.size - merged.back().offset);
        else
            merged.push_back(s);
    }
    return merged;
}
}  // namespace

// The root gets index 0, so the parent 0 passed here is itself.
CopyPlan::CopyPlan(const GameObject& prototype) { Add(prototype, 0); }

void CopyPlan::Add(const GameObject& object, std::uint32_t parent) {
    // An index is kept, not a reference, because the recursion below grows the list and may move
    // its elements.
    const auto index = std::uint32_t(_objects.size());
    _objects.push_back({object.Ref(), parent, 0});
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        const TypeInfo& type = c.Type();
        const std::vector<Span> spans = PlainSpans(c, type.fields);
        Part part{index, std::uint32_t(i), &type, std::uint32_t(_spans.size()), std::uint32_t(spans.size()),
                  std::uint32_t(_fields.size()), 0};
        _spans.insert(_spans.end(), spans.begin(), spans.end());
        for (const FieldInfo& f : type.fields)
            if (!f.stateOnly && !f.plainSize) _fields.push_back(&f);
        // The fields were appended straight to the shared list, so their number is known only now.
        part.fieldCount = std::uint32_t(_fields.size()) - part.firstField;
        _parts.push_back(part);
    }
    for (const ObjectRef& child : object.Children())
        if (const GameObject* c = child.Get()) {
            ++_objects[index].children;
            Add(*c, index);
        }
}

GameObject& CopyPlan::Copy(ObjectPool& pool) const {
    _pairs.clear();
    // All prototypes are checked before anything is created, so a missing one throws without
    // leaving half a copy in the pool.
    for (const Object& o : _objects) {
        const GameObject* from = o.prototype.Get();
        if (!from) throw Error("a template's prototype object has gone");
        _pairs.push_back({from, nullptr});
    }
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject& copy = pool.Create();
        _pairs[i].to = &copy;
        object_keys::Keys::CopyAll(copy, *_pairs[i].from);
        copy._children.reserve(_objects[i].children);
        if (i == 0) continue;
        // A new object under a new parent: nothing to unlink, no world placement to keep.
        GameObject& parent = *_pairs[_objects[i].parent].to;
        // The parent came earlier in the list, so its copy exists and its own active state is
        // already settled when the child derives from it.
        copy._parent = parent.Ref();
        parent._children.push_back(copy.Ref());
        copy._activeInHierarchy = parent._activeInHierarchy && copy._activeSelf;
    }
    // Parts are listed object by object in slot order, so each new component lands in its source's
    // slot, as ComponentAt below expects.
    for (const Part& part : _parts) _pairs[part.object].to->AddComponent(part.type->create());
    // References can be mapped only now that every pair has its copy.
    const PlanMap map(_pairs);
    for (const Part& part : _parts) {
        const Component& source = _pairs[part.object].from->ComponentAt(part.slot);
        Component& target = _pairs[part.object].to->ComponentAt(part.slot);
        // Offsets were measured from the Component base, so the byte pointers start there too.
        const auto* s = reinterpret_cast<const unsigned char*>(&source);
        auto* d = reinterpret_cast<unsigned char*>(&target);
        for (std::uint32_t i = 0; i < part.spanCount; ++i) {
            const Span& span = _spans[part.firstSpan + i];
            std::memcpy(d + span.offset, s + span.offset, span.size);
        }
        // These run after the plain bytes, so a type that is told of written fields finds its
        // plain ones already in place.
        for (std::uint32_t i = 0; i < part.fieldCount; ++i) _fields[part.firstField + i]->copy(target, source, map);
    }
    return *_pairs[0].to;
}

}  // namespace engine
