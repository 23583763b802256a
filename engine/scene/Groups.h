#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Named by a number from Groups::Create; 0 is no group.
using GroupId = std::uint32_t;

// Ordered member lists of components, kept by the host. A component may be listed any number
// of times, in any number of groups; members stay in the order they were added. When a
// member's object is destroyed the host empties its places at the end of that frame, so a
// walk over a group's members never meets freed memory and needs no handle lookups: members
// are plain pointers, an emptied place is a null one.
//
// Each membership is one link in a table of its own, chained from the component, so
// destroying a member costs its memberships, not the size of its groups. Emptied places are
// squeezed out at the end of a frame once they are many (Compact), never during a walk.
class Groups {
public:
    Groups() = default;
    ~Groups();
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;

    GroupId Create();
    // The group goes; its members are no longer linked to it.
    void Release(GroupId group);

    void Add(GroupId group, Component& member);
    // Removes the first place of member; false when it is not listed.
    bool RemoveFirst(GroupId group, const Component& member);
    // Every place, in order; a null entry is a member that went. Index it afresh at every step
    // of a walk: a step that adds members may move the list.
    const std::vector<Component*>& Members(GroupId group) const { return _groups[group - 1].members; }
    // Members still listed (emptied places not counted).
    std::size_t Count(GroupId group) const {
        const Group& g = _groups[group - 1];
        return g.members.size() - g.holes;
    }

    // The host's: a component is going; its places in every group are emptied.
    void Forget(Component& member);
    // The host's, at the end of a frame: squeezes out emptied places where they are many.
    void Compact();
    // The host's, when a whole scene goes: every group and link at once, without touching
    // the members. Between BeginClear and Clear, Release and Forget do nothing.
    void BeginClear() { _clearing = true; }
    bool Clearing() const { return _clearing; }
    void Clear();

private:
    struct Link {
        GroupId group = 0;
        std::uint32_t place = 0;
        std::uint32_t next = 0;  // the member's next link, plus one; 0 ends the chain
    };
    struct Group {
        std::vector<Component*> members;
        std::vector<std::uint32_t> links;  // the link of each place, plus one; 0 for an emptied place
        std::size_t holes = 0;
        bool live = false;
        bool dirty = false;  // listed in _dirty
    };
    std::uint32_t NewLink(const Link& link);
    void Unlink(Component& member, std::uint32_t link);
    void Empty(Group& g, GroupId id, std::uint32_t place);
    void CompactGroup(Group& g);

    std::vector<Group> _groups;
    std::vector<GroupId> _freeGroups;
    std::vector<Link> _links;
    std::vector<std::uint32_t> _freeLinks;
    std::vector<GroupId> _dirty;
    bool _clearing = false;
};

}  // namespace engine
