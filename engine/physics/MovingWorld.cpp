#include "engine/physics/MovingWorld.h"

namespace engine {

MovingWorld::MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

void MovingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (!btRigidBody::upcast(object) && !object->isStaticObject()) _movingObjects.push_back(object);
}

void MovingWorld::removeCollisionObject(btCollisionObject* object) {
    if (!btRigidBody::upcast(object)) _movingObjects.remove(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MovingWorld::ForgetAll() {
    m_collisionObjects.clear();
    m_nonStaticRigidBodies.clear();
    _movingObjects.clear();
}

void MovingWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_forceUpdateAllAabbs || m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    for (int i = 0; i < _movingObjects.size(); ++i)
        if (m_forceUpdateAllAabbs || _movingObjects[i]->isActive()) updateSingleAabb(_movingObjects[i]);
}

// Kinematic bodies are never static, so they are all among the non-static ones.
void MovingWorld::saveKinematicState(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(step);
    }
}

// Islands only serve sleeping and splitting the solve; one group needs none.
void MovingWorld::calculateSimulationIslands() {}

// One group: every non-static body, every manifold whose pair pushes back (not a trigger's,
// not two bodies that both ignore contacts), every constraint (the solver skips disabled ones). The solver gives the
// bodies their velocities (gravity included) even without a contact, so all of them go in.
void MovingWorld::solveConstraints(btContactSolverInfo& info) {
    btDispatcher* dispatcher = getDispatcher();
    _manifolds.resize(0);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() > 0 && dispatcher->needsResponse(manifold->getBody0(), manifold->getBody1()))
            _manifolds.push_back(manifold);
    }
    const int bodies = m_nonStaticRigidBodies.size();
    m_constraintSolver->prepareSolve(bodies, _manifolds.size());
    const int constraints = m_constraints.size();
    if (bodies + _manifolds.size() + constraints > 0) {
        m_constraintSolver->solveGroup(bodies ? reinterpret_cast<btCollisionObject**>(&m_nonStaticRigidBodies[0]) : nullptr,
                                       bodies, _manifolds.size() ? &_manifolds[0] : nullptr, _manifolds.size(),
                                       constraints ? &m_constraints[0] : nullptr, constraints, info, m_debugDrawer,
                                       dispatcher);
    }
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

}  // namespace engine
