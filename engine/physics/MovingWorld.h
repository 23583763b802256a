#pragma once
// Internal to engine/physics: Bullet's dynamics world, made to cost what moves.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's discrete dynamics world whose per-step passes visit only what can move: the
// dynamic and kinematic rigid bodies and the collision objects that are not static (the
// triggers of moving objects). Bullet's own passes walk every collision object every step
// (simulation islands, kinematic states, bounds), and a world holds tens of thousands of
// standing colliders (buildings, trees, ground) for a handful of moving bodies.
//
// Without islands every contact and constraint is solved as one group, and no body ever
// falls asleep: ours never do (their deactivation is disabled), and a few awake bodies
// cost less than finding islands among all the standing ones. A static object's bounds are
// updated only when it is moved (updateSingleAabb), never by the step.
class MovingWorld : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void updateAabbs() override;
    // Forgets every collision object at once, for a broadphase emptied whole
    // (StandingBroadphase::DropAll): the objects keep their stale handles and are deleted next.
    void ForgetAll();

protected:
    void saveKinematicState(btScalar step) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    // Collision objects that are neither rigid bodies (those are in m_nonStaticRigidBodies)
    // nor static.
    btAlignedObjectArray<btCollisionObject*> _movingObjects;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;  // this step's, kept to reuse its memory
};

}  // namespace engine
