#include "engine/scene/Groups.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/core/Error.h"

namespace engine {

namespace {
// Below this many emptied places a group is left as it is: a walk passes over a few nulls
// for less than a squeeze costs.
constexpr std::size_t kHolesKept = 64;
}  // namespace

Groups::~Groups() { Clear(); }

GroupId Groups::Create() {
    GroupId id;
    if (!_freeGroups.empty()) {
        id = _freeGroups.back();
        _freeGroups.pop_back();
    } else {
        _groups.emplace_back();
        id = GroupId(_groups.size());
    }
    _groups[id - 1].live = true;
    return id;
}

void Groups::Release(GroupId id) {
    if (_clearing || id == 0 || id > _groups.size() || !_groups[id - 1].live) return;
    Group& g = _groups[id - 1];
    for (std::size_t i = 0; i < g.members.size(); ++i)
        if (g.links[i]) Unlink(*g.members[i], g.links[i]);
    g = Group{};
    _freeGroups.push_back(id);
}

std::uint32_t Groups::NewLink(const Link& link) {
    if (_freeLinks.empty()) {
        _links.push_back(link);
        // The list of free links has room for every link: a frame that destroys members then
        // never allocates, and a large allocation there can cost the heap's tidying of
        // everything freed before it (all of a world's generation, once).
        if (_freeLinks.capacity() < _links.capacity()) _freeLinks.reserve(_links.capacity());
        return std::uint32_t(_links.size());
    }
    const std::uint32_t l = _freeLinks.back();
    _freeLinks.pop_back();
    _links[l - 1] = link;
    return l;
}

void Groups::Add(GroupId id, Component& member) {
    if (id == 0 || id > _groups.size() || !_groups[id - 1].live) throw Error("no such group");
    Group& g = _groups[id - 1];
    const auto place = std::uint32_t(g.members.size());
    const std::uint32_t link = NewLink({id, place, member._groupLinks});
    member._groupLinks = link;
    g.members.push_back(&member);
    g.links.push_back(link);
}

// Takes the link out of the member's chain and gives it back.
void Groups::Unlink(Component& member, std::uint32_t link) {
    std::uint32_t* at = &member._groupLinks;
    while (*at && *at != link) at = &_links[*at - 1].next;
    if (*at) *at = _links[link - 1].next;
    _links[link - 1] = {};
    _freeLinks.push_back(link);
}

void Groups::Empty(Group& g, GroupId id, std::uint32_t place) {
    g.members[place] = nullptr;
    g.links[place] = 0;
    if (++g.holes > kHolesKept && !g.dirty) {
        g.dirty = true;
        _dirty.push_back(id);
    }
}

bool Groups::RemoveFirst(GroupId id, const Component& member) {
    if (id == 0 || id > _groups.size() || !_groups[id - 1].live) return false;
    Group& g = _groups[id - 1];
    const auto it = std::find(g.members.begin(), g.members.end(), &member);
    if (it == g.members.end()) return false;
    const auto place = std::uint32_t(it - g.members.begin());
    Unlink(*g.members[place], g.links[place]);
    Empty(g, id, place);
    return true;
}

void Groups::Forget(Component& member) {
    if (_clearing) return;
    for (std::uint32_t l = member._groupLinks; l;) {
        const Link link = _links[l - 1];
        Empty(_groups[link.group - 1], link.group, link.place);
        _links[l - 1] = {};
        _freeLinks.push_back(l);
        l = link.next;
    }
    member._groupLinks = 0;
}

void Groups::CompactGroup(Group& g) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < g.members.size(); ++i) {
        if (!g.members[i]) continue;
        g.members[out] = g.members[i];
        g.links[out] = g.links[i];
        _links[g.links[i] - 1].place = std::uint32_t(out);
        ++out;
    }
    g.members.resize(out);
    g.links.resize(out);
    g.holes = 0;
}

// A group is squeezed once its emptied places are as many as half its members: each squeeze
// moves at most twice the places emptied since the last, so destruction stays in proportion.
void Groups::Compact() {
    std::erase_if(_dirty, [&](GroupId id) {
        Group& g = _groups[id - 1];
        if (!g.live) return true;
        if (g.holes * 2 < g.members.size()) return false;
        CompactGroup(g);
        g.dirty = false;
        return true;
    });
}

void Groups::Clear() {
    _groups.clear();
    _freeGroups.clear();
    _links.clear();
    _freeLinks.clear();
    _dirty.clear();
    _clearing = false;
}

}  // namespace engine
