#pragma once
// Internal to engine/physics: Bullet's tree broadphase, taking standing colliders in at once.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's two-tree broadphase keeps what moves in one tree and what stands still in the
// other, but puts every new proxy in the moving tree and moves it over, one by one, in the
// second step after it came. A generated world brings thousands of standing colliders
// (buildings, furniture, trees) in one frame, so that step moved them all at once: the
// longest frame of a large world. Here the proxy of a static object goes into the standing
// tree as it is made and meets what moves; when it is moved later it goes over to the moving
// tree as before.
//
// Whenever a proxy joins the standing tree, Bullet tidies that tree up over the next hundred
// steps by taking out and putting back 1 % of its leaves each step. With the twenty thousand
// standing colliders of a 2048 x 2048 world, in a tree a hundred levels deep, that was 2 to 4
// ms a step, and the growth waves bring new ones every few steps, so the tidy-up never ended:
// a fifth of that world's time over 600 s. Here it takes one leaf a step, and a tree that
// came mostly at once is built anew, top-down (BuildStanding).
class StandingBroadphase : public btDbvtBroadphase {
public:
    StandingBroadphase() { m_fupdates = 0; }
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    int StandingCount() const;
    // Builds the standing tree anew, top-down. Leaves inserted one by one in the order a world
    // was made grow a deep, lopsided tree (99 levels for 20 250 leaves); this one is about 20.
    void BuildStanding();
    // Frees every proxy and both trees at once, when the world's collision objects all go
    // together (a scene unloaded) and no pair is left: taking tens of thousands out one by
    // one repairs the tree after each. The broadphase is then as new.
    void DropAll();
};

}  // namespace engine
