#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Groups.h"
#include "engine/scene/ObjectRef.h"
#include "game/simulation/GrowthTick.h"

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
//
// The members may also be owed what they grew: a growth (or a tree's ripening step) that
// changes nothing of the member but its age (or its ripening count), after which its code is
// the same, is counted at its place instead of made, up to the number the member said it may
// owe when its code was last made (Counted); the member takes what it is owed (Pay) before
// anything reads or changes its state. Between ticks of a large world the members' memory has
// gone cold; a plant then costs the walk a byte or two until a growth shows.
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

    // Before a walk: takes over the places the host squeezed since the last, and the places
    // it emptied draw nothing.
    void Sync(engine::Groups& groups) {
        if (!_group) return;
        const std::size_t size = groups.Members(_group).size();
        if (size != _codes.size()) Rebuild(groups);
        else if (size - groups.Count(_group) != _holes) ForgetEmptied(groups);
    }
    bool Dense() const { return !_shared; }
    // The code of a place that draws nothing (an emptied one).
    static constexpr Code kNothing = [] {
        if constexpr (std::is_same_v<Code, std::uint8_t>) return GrowthTick::kNoDraw;
        else return Code{};
    }();
    const Code* Codes() const { return _codes.data(); }
    // The walk's premise, asserted: the place's code is its member's (an emptied place draws
    // nothing).
    bool Agrees(const engine::Component* member, std::size_t place) const {
        if (!member) return _codes[place] == kNothing;
        const T& m = static_cast<const T&>(*member);
        return m._tickSlot == place + 1 && m._tick.Code() == _codes[place];
    }
    // The walk settles a tick on a member of a dense group: edit(state) with the rolls'
    // outcomes, and the code follows, without the round trip of an edit through the member's
    // handle of the registry. What the member was owed comes first.
    template <class Edit>
    void Settle(T& member, std::size_t place, Edit&& edit) {
        HOMESTEAD_ASSERT(member._tickSlot == place + 1, "a member settled at its own place");
        PayAt(member, place);
        edit(member._tick);
        _codes[place] = member._tick.Code();
    }

    // The walk: the member at place grew and (a tree) ripened; whether all of it could be
    // owed to it. Otherwise the walk settles it, and then asks how much it may owe from there
    // (Settled).
    bool Owe(std::size_t place, bool grew, bool ripened) {
        Owed& owed = _owed[place];
        if ((grew && owed.owable == 0) || (ripened && owed.ripenable == 0)) return false;
        if (grew) {
            --owed.owable;
            ++owed.growths;
        }
        if (ripened) {
            --owed.ripenable;
            ++owed.ripenings;
        }
        return true;
    }
    void Settled(const T& member, std::size_t place) { Counted(member, place); }
    // Member takes what it is owed, if anything.
    void Pay(engine::Groups& groups, T& member) {
        Sync(groups);  // a squeeze moved the places: the members are paid from where they were
        if (Holds(groups, member)) PayAt(member, member._tickSlot - 1);
    }

private:
    struct Owed {
        std::uint8_t growths = 0;    // made in the walk, not yet in the member
        std::uint8_t owable = 0;     // how many more may be owed; 0: the next needs the member
        std::uint8_t ripenings = 0;  // the same for a tree's ripening steps
        std::uint8_t ripenable = 0;
    };
    bool Holds(const engine::Groups& groups, const T& member) const;
    bool Owns(const T& member) const { return member._growthManager == _owner; }
    void Rebuild(engine::Groups& groups);
    void ForgetEmptied(engine::Groups& groups);
    // Every member takes what it is owed, from the places it knows (before they change).
    void PayAll(const std::vector<engine::Component*>& members);
    // How much the member at place may owe from its state now: counted wherever its code is
    // made (registration, an edit, a rebuild, a settled tick), while the member is at hand.
    void Counted(const T& member, std::size_t place) {
        Owed& owed = _owed[place];
        owed.owable = member.OwableGrowths();
        if constexpr (requires { member.OwableRipenings(); }) owed.ripenable = member.OwableRipenings();
    }
    void PayAt(T& member, std::size_t place) {
        if (place >= _owed.size()) return;
        Owed& owed = _owed[place];
        if (owed.growths) member.TakeGrowths(std::exchange(owed.growths, 0));
        if constexpr (requires { member.TakeRipenings(1); })
            if (owed.ripenings) member.TakeRipenings(std::exchange(owed.ripenings, 0));
    }

    engine::GroupId _group = 0;
    std::size_t _mirrored = 0;
    std::size_t _holes = 0;  // the group's emptied places whose codes draw nothing
    std::vector<Code> _codes;
    std::vector<Owed> _owed;  // beside the codes
    engine::ComponentRef<GrowthManager> _owner;
    bool _shared = false;
};

}  // namespace Sim
