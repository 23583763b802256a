#include "game/simulation/TickCodes.h"

#include <utility>

#include "game/simulation/GrowthManager.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"

namespace Sim {

template <class T, class Code>
void TickCodes<T, Code>::Mirror(engine::Groups& groups, const std::vector<engine::ComponentRef<T>>& list,
                                const engine::ComponentRef<GrowthManager>& owner) {
    _owner = owner;
    if (_group && _mirrored == list.size()) return;
    if (_group) PayAll(groups.Members(_group));
    groups.Release(_group);
    _group = groups.Create();
    for (const auto& entry : list)
        if (T* member = entry.Get()) groups.Add(_group, *member);
    _codes.clear();
    _owed.clear();
    Rebuild(groups);
    _mirrored = list.size();
}

// A member holds a place when the place it knows is one of its own: the number it keeps
// may be left from a group or a place it has since lost.
template <class T, class Code>
bool TickCodes<T, Code>::Holds(const engine::Groups& groups, const T& member) const {
    if (!_group || member._tickSlot == 0) return false;
    const std::vector<engine::Component*>& members = groups.Members(_group);
    return member._tickSlot <= members.size() && members[member._tickSlot - 1] == &member;
}

template <class T, class Code>
void TickCodes<T, Code>::Add(engine::Groups& groups, T& member) {
    Sync(groups);
    const bool own = Owns(member) && !Holds(groups, member);
    const auto place = std::uint32_t(groups.Members(_group).size());
    groups.Add(_group, member);
    _codes.push_back(own ? member._tick.Code() : kNothing);
    _owed.emplace_back();
    if (own) {
        member._tickSlot = place + 1;
        Counted(member, place);
    } else {
        _shared = true;
    }
}

template <class T, class Code>
void TickCodes<T, Code>::Remove(engine::Groups& groups, T& member) {
    Sync(groups);
    const bool held = Holds(groups, member);
    if (held) PayAt(member, member._tickSlot - 1);
    if (!groups.RemoveFirst(_group, member)) return;
    if (_shared) {
        Rebuild(groups);  // it may have been what shared the group
    } else if (held) {
        const std::size_t place = member._tickSlot - 1;
        _codes[place] = kNothing;
        _owed[place] = {};
        ++_holes;
        member._tickSlot = 0;
    }
}

template <class T, class Code>
void TickCodes<T, Code>::Refresh(engine::Groups& groups, const T& member) {
    Sync(groups);
    if (!Holds(groups, member)) return;
    const std::size_t place = member._tickSlot - 1;
    _codes[place] = member._tick.Code();
    HOMESTEAD_ASSERT(_owed[place].growths == 0 && _owed[place].ripenings == 0,
                     "a member took what it was owed before its state changed");
    Counted(member, place);
}

template <class T, class Code>
void TickCodes<T, Code>::Release(engine::Groups& groups) {
    // A scene that goes takes its members along: nothing is left to read their ages.
    if (_group && !groups.Clearing()) PayAll(groups.Members(_group));
    groups.Release(std::exchange(_group, 0));
    _codes.clear();
    _owed.clear();
    _holes = 0;
    _mirrored = 0;
    _shared = false;
}

template <class T, class Code>
void TickCodes<T, Code>::PayAll(const std::vector<engine::Component*>& members) {
    for (engine::Component* c : members) {
        if (!c) continue;
        T& member = static_cast<T&>(*c);
        if (Owns(member) && member._tickSlot != 0) PayAt(member, member._tickSlot - 1);
    }
}

// Every member of this registry takes the first of its places afresh (the host may have
// squeezed the group); a second place, or a member of another registry, shares the group.
// It reads every member: it comes after a squeeze (half the group gone) or a change to a
// shared group, never in a walk. The members are paid what they were owed at the places
// they knew, which a squeeze moved.
template <class T, class Code>
void TickCodes<T, Code>::Rebuild(engine::Groups& groups) {
    const std::vector<engine::Component*>& members = groups.Members(_group);
    PayAll(members);
    _codes.assign(members.size(), kNothing);
    _owed.assign(members.size(), Owed{});
    _holes = members.size() - groups.Count(_group);
    _shared = false;
    for (engine::Component* c : members)
        if (c && Owns(static_cast<T&>(*c))) static_cast<T&>(*c)._tickSlot = 0;
    for (std::size_t place = 0; place < members.size(); ++place) {
        if (!members[place]) continue;
        T& member = static_cast<T&>(*members[place]);
        if (Owns(member) && member._tickSlot == 0) {
            member._tickSlot = std::uint32_t(place + 1);
            _codes[place] = member._tick.Code();
            Counted(member, place);
        } else {
            _shared = true;
        }
    }
}

template <class T, class Code>
void TickCodes<T, Code>::ForgetEmptied(engine::Groups& groups) {
    const std::vector<engine::Component*>& members = groups.Members(_group);
    for (std::size_t place = 0; place < members.size(); ++place) {
        if (members[place]) continue;
        _codes[place] = kNothing;
        _owed[place] = {};
    }
    _holes = members.size() - groups.Count(_group);
}

template class TickCodes<PlantGrowth, std::uint8_t>;
template class TickCodes<TreeGrowth, TreeCode>;

}  // namespace Sim
