#pragma once
// Internal to engine/physics: Bullet's tree broadphase, taking standing colliders in at once.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's two-tree broadphase keeps what moves in one tree and what stands still in the
// other, but puts every new proxy in the moving tree and moves it over, one by one, in the
// second step after it came. A generated world brings tens of thousands of standing colliders
// (buildings, furniture, trees) in one frame, so that step moved them all at once: the
// longest frame of a large world. Here the proxy of a static object goes into the standing
// tree as it is made. It meets what is already there as any new proxy does, and when it is
// moved later it goes over to the moving tree as before; the standing tree is tidied up over
// the following steps as after a move-over.
class StandingBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
};

}  // namespace engine
