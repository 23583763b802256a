#include "engine/physics/StandingBroadphase.h"

namespace engine {

namespace {

// The broadphase keeps each tree's proxies in a list linked through links[0] (the one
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

}  // namespace

btBroadphaseProxy* StandingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
    // Made the usual way first: it joins the moving tree and meets what overlaps it there and
    // in the standing tree. The moving tree holds only what moves and what just came, so
    // going in and out of it costs little.
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (!static_cast<const btCollisionObject*>(userPtr)->isStaticObject()) return proxy;
    m_sets[DYNAMIC_SET].remove(proxy->leaf);
    proxy->leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    Unlink(proxy, m_stageRoots[proxy->stage]);
    LinkFirst(proxy, m_stageRoots[STAGECOUNT]);
    proxy->stage = STAGECOUNT;
    // What a move-over asks of the next steps: the tidy-up of the standing tree and a look
    // for pairs that no longer overlap.
    m_fixedleft = m_sets[FIXED_SET].m_leaves;
    m_needcleanup = true;
    return proxy;
}

int StandingBroadphase::StandingCount() const { return m_sets[FIXED_SET].m_leaves; }

void StandingBroadphase::BuildStanding() { m_sets[FIXED_SET].optimizeTopDown(4); }

}  // namespace engine
