#include "engine/physics/StandingBroadphase.h"

namespace engine {

namespace {

// The broadphase keeps each stage's proxies in a list linked through links[0] (the one
// before) and links[1] (the one after).
void Unlink(btDbvtProxy* proxy, btDbvtProxy*& head) {
    if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
    else head = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void LinkFirst(btDbvtProxy* proxy, btDbvtProxy*& head) {
    proxy->links[0] = nullptr;
    proxy->links[1] = head;
    if (head) head->links[0] = proxy;
    head = proxy;
}

// Static, not kinematic: Bullet marks a kinematic body static too, as it has no mass.
bool Standing(const void* clientObject) {
    const auto* object = static_cast<const btCollisionObject*>(clientObject);
    return object->isStaticObject() && !object->isKinematicObject();
}

// Offers the broadphase's pair cache each pair of the new proxy and a leaf it overlaps.
struct MeetNew : btDbvt::ICollide {
    MeetNew(btDbvtBroadphase& b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
    void Process(const btDbvtNode* leaf) override {
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), proxy);
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
    btDbvtProxy* proxy;
};

}  // namespace

btBroadphaseProxy* StandingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
    if (!Standing(userPtr))
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->m_uniqueId = ++m_gid;
    proxy->stage = STAGECOUNT;
    proxy->leaf = m_sets[FIXED_SET].insert(volume, proxy);
    LinkFirst(proxy, m_stageRoots[STAGECOUNT]);
    // Two standing colliders never make a pair, and the standing tree holds only standing
    // ones (calculateOverlappingPairs keeps it so): what the new one can meet is in the moving
    // tree. Looking through the standing tree too cost several microseconds a collider, a
    // second over the growth waves of a 2048 x 2048 world.
    MeetNew meet(*this, proxy);
    m_sets[DYNAMIC_SET].collideTV(m_sets[DYNAMIC_SET].m_root, volume, meet);
    // What a move-over asks of the next steps: the tidy-up of the standing tree and a look
    // for pairs that no longer overlap.
    m_fixedleft = m_sets[FIXED_SET].m_leaves;
    m_needcleanup = true;
    return proxy;
}

// Bullet moves a proxy whose bounds were not set for two steps into the standing tree. Ours
// that move have their bounds set every step, but one that did not (a body asleep) must
// still be met by standing colliders made later: it stays in the moving tree.
void StandingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    const int next = (m_stageCurrent + 1) % STAGECOUNT;  // the stage this step moves over
    for (btDbvtProxy* proxy = m_stageRoots[next]; proxy;) {
        btDbvtProxy* after = proxy->links[1];
        if (!Standing(proxy->m_clientObject)) {
            Unlink(proxy, m_stageRoots[next]);
            LinkFirst(proxy, m_stageRoots[m_stageCurrent]);
            proxy->stage = m_stageCurrent;
        }
        proxy = after;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

int StandingBroadphase::StandingCount() const { return m_sets[FIXED_SET].m_leaves; }

void StandingBroadphase::BuildStanding() { m_sets[FIXED_SET].optimizeTopDown(4); }

void StandingBroadphase::DropAll() {
    for (btDbvtProxy*& head : m_stageRoots) {
        for (btDbvtProxy* proxy = head; proxy;) {
            btDbvtProxy* next = proxy->links[1];
            btAlignedFree(proxy);
            proxy = next;
        }
        head = nullptr;
    }
    m_sets[DYNAMIC_SET].clear();
    m_sets[FIXED_SET].clear();
    m_stageCurrent = 0;
    m_fixedleft = 0;
    m_newpairs = 1;
    m_needcleanup = true;
    m_pid = m_cid = m_gid = 0;
}

}  // namespace engine
