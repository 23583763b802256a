#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Groups.h"
#include "engine/scene/ObjectRef.h"

namespace Sim {

class GrowthManager;

// One list of the growth registry as its walk reads it: the host group of the members in
// order (a place is emptied when its member's object goes), and beside each place the code
// of what the member's next tick needs (Code: which rolls it draws and the least roll that
// succeeds; GrowthTick::Code, TreeTick::Code). A member knows its place, and every change
// to its tick state renews its code there as it is made (Refresh), so the walk reads the
// codes in order, a few bytes per member, and touches a member only when a roll succeeded.
//
// A member listed twice, or one that belongs to another registry, cannot keep its code here
// up to date: while the group holds such a member it is shared, and the walk steps every
// member from the member itself (Dense is false), as a walk without codes would.
template <class T, class Code>
class TickCodes {
public:
    engine::GroupId Group() const { return _group; }
    // Makes the group match the list when something other than Add and Remove changed the
    // list (scene data, a caller); owner is the registry that keeps the codes.
    void Mirror(engine::Groups& groups, const std::vector<engine::ComponentRef<T>>& list,
                const engine::ComponentRef<GrowthManager>& owner);
    // The list is now this long, matched by the group (after Add or Remove).
    void Matched(std::size_t listSize) { _mirrored = listSize; }
    void Add(engine::Groups& groups, T& member);
    // Member's first place goes; nothing when it is not listed.
    void Remove(engine::Groups& groups, T& member);
    // Member's tick state changed: its code follows.
    void Refresh(engine::Groups& groups, const T& member);
    void Release(engine::Groups& groups);

    // Before a walk: takes over the places the host squeezed since the last.
    void Sync(engine::Groups& groups) {
        if (_group && groups.Members(_group).size() != _codes.size()) Rebuild(groups);
    }
    bool Dense() const { return !_shared; }
    const Code* Codes() const { return _codes.data(); }
    // The walk's premise, asserted: the place's code is its member's.
    bool Agrees(const engine::Component& member, std::size_t place) const {
        const T& m = static_cast<const T&>(member);
        return m._tickSlot == place + 1 && m._tick.Code() == _codes[place];
    }
    // The walk settles a tick on a member of a dense group: edit(state) with the rolls'
    // outcomes, and the code follows, without the round trip of an edit through the member's
    // handle of the registry.
    template <class Edit>
    void Settle(T& member, std::size_t place, Edit&& edit) {
        HOMESTEAD_ASSERT(member._tickSlot == place + 1, "a member settled at its own place");
        edit(member._tick);
        _codes[place] = member._tick.Code();
    }

private:
    bool Holds(const engine::Groups& groups, const T& member) const;
    bool Owns(const T& member) const { return member._growthManager == _owner; }
    void Rebuild(engine::Groups& groups);

    engine::GroupId _group = 0;
    std::size_t _mirrored = 0;
    std::vector<Code> _codes;
    engine::ComponentRef<GrowthManager> _owner;
    bool _shared = false;
};

}  // namespace Sim
