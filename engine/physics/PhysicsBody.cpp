/*
 * Mirrors one game object in Bullet: a rigid body for its solid colliders and a collision object
 * for each trigger. The constructor builds and places them, and AddTo and RemoveFrom move them in
 * and out of a world. PushToBullet then carries the object's transform and Rigidbody settings in,
 * and PullFromBullet brings the simulated motion back. Both share the synced position and
 * rotation: an object that differs from them was moved by something other than the simulation.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/scene/Host.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Scale, layer and the list of colliders are read here and not by the later pushes. A collider
// that reports a problem is logged and skipped, and the rest still make a body.
PhysicsBody::PhysicsBody(GameObject& object, Host& host)
    : _object(object.Ref()), _serial(object.Serial()), _layer(object.Layer()) {
    _rigidbody = object.GetComponentRef<Rigidbody>();
    Rigidbody* rigidbody = _rigidbody.Get();
    _hasRigidbody = rigidbody != nullptr;
    const glm::vec3 scale = object.LossyScale();
    std::vector<const Collider*> solids;
    std::vector<std::pair<const Collider*, std::uint32_t>> triggers;
    for (std::uint32_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* collider = dynamic_cast<const Collider*>(&object.ComponentAt(i));
        if (!collider) continue;
        if (std::string problem = collider->Problem(); !problem.empty()) {
            host.GetLog().Line(host.Describe(*collider) + ": " + problem + "; the collider is left out");
            continue;
        }
        // Triggers are numbered by component index plus one, because part 0 is the solid body: a
        // trigger that is component 2 becomes part 3.
        if (collider->isTrigger) triggers.emplace_back(collider, i + 1);
        else solids.push_back(collider);
    }
    // A Rigidbody without solid colliders still gets a body, so it can fall and take impulses.
    if (rigidbody || !solids.empty()) MakeSolid(solids, scale, rigidbody, host);
    for (const auto& [collider, index] : triggers) MakeTrigger(*collider, index, scale);
    _syncedPosition = object.Position();
    _syncedRotation = object.Rotation();
    PlaceAt(_syncedPosition, _syncedRotation);
}

PhysicsBody::~PhysicsBody() = default;

// Bullet holds shapes by raw pointer, so _shapes owns them. The returned pointer stays valid when
// the vector grows, since only the unique_ptrs move.
btCollisionShape* PhysicsBody::Keep(std::unique_ptr<btCollisionShape> shape) {
    _shapes.push_back(std::move(shape));
    return _shapes.back().get();
}

// One collider is used as it is, its Bullet object placed at the collider's center. Several
// become a compound with each at its center. (Bullet drops a compound's child pair as soon as
// the child's bounds stop overlapping, which makes a resting single shape flicker between
// touching and not; the offset placement keeps one shape one pair.)
PhysicsBody::Placed PhysicsBody::Compose(const std::vector<const Collider*>& colliders, const glm::vec3& scale) {
    btTransform offset = btTransform::getIdentity();
    if (colliders.empty()) return {Keep(std::make_unique<btEmptyShape>()), offset};
    if (colliders.size() == 1) {
        // The center scales with the object: center (0, 1, 0) at scale 2 puts the shape at (0, 2,
        // 0).
        offset.setOrigin(ToBullet(colliders[0]->center * scale));
        return {Keep(colliders[0]->MakeShape(scale)), offset};
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(colliders.size()));
    for (const Collider* c : colliders) {
        btTransform local = btTransform::getIdentity();
        local.setOrigin(ToBullet(c->center * scale));
        compound->addChildShape(local, Keep(c->MakeShape(scale)));
    }
    return {Keep(std::move(compound)), offset};
}

void PhysicsBody::MakeSolid(const std::vector<const Collider*>& solids, const glm::vec3& scale, Rigidbody* rigidbody,
                            Host& host) {
    const auto [shape, offset] = Compose(solids, scale);
    _solidOffset = offset;
    _kinematic = rigidbody && rigidbody->isKinematic;
    _dynamic = rigidbody && !rigidbody->isKinematic;
    if (_dynamic) {
        _mass = rigidbody->mass;
        // The negated test also catches NaN, which would otherwise reach the solver as a mass.
        if (!(_mass > 0)) {
            host.GetLog().Line(host.Describe(*rigidbody) + ": mass must be above 0; using 1");
            _mass = 1;
        }
    }
    _solidHasShape = !solids.empty();
    // An empty shape has no inertia to calculate. Zero inertia means to Bullet that the body does
    // not turn under torque.
    btVector3 inertia(0, 0, 0);
    if (_dynamic && _solidHasShape) shape->calculateLocalInertia(_mass, inertia);
    // With no motion state, transforms are written to and read from the body directly.
    _solid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(_mass, nullptr, shape, inertia));
    if (_kinematic) _solid->setCollisionFlags(_solid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rigidbody) _solid->setActivationState(DISABLE_DEACTIVATION);
    // Gravity is set per body in every push, so useGravity can change at any time.
    if (_dynamic) _solid->setFlags(_solid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Each part has its own allocation, so the user pointer stays good when _parts grows; contact
    // tracking reads the part back through it.
    _parts.push_back(std::make_unique<PhysicsPart>(PhysicsPart{this, 0, false}));
    _solid->setUserPointer(_parts.back().get());
}

void PhysicsBody::MakeTrigger(const Collider& collider, std::uint32_t index, const glm::vec3& scale) {
    auto trigger = std::make_unique<btCollisionObject>();
    const auto [shape, offset] = Compose({&collider}, scale);
    trigger->setCollisionShape(shape);
    _triggerOffsets.push_back(offset);
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger with a Rigidbody is kinematic, so it counts as non-static and MovingWorld
    // refreshes its bounds in the step. A static one gets new bounds only in PushToBullet.
    flags |= _hasRigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    trigger->setCollisionFlags(flags);
    trigger->setActivationState(DISABLE_DEACTIVATION);
    _parts.push_back(std::make_unique<PhysicsPart>(PhysicsPart{this, index, true}));
    trigger->setUserPointer(_parts.back().get());
    _triggers.push_back(std::move(trigger));
}

void PhysicsBody::AddTo(btDiscreteDynamicsWorld& world) {
    if (_inWorld) return;
    // Which pairs meet is decided by the world's pair filter; the group is the layer's bit
    // so that ray casts can test it against their mask.
    const int group = int(1u << _layer);
    // Layer 3 gives group 8; the mask of -1 has every bit set and so excludes no group.
    if (_solid) world.addRigidBody(_solid.get(), group, -1);
    for (auto& t : _triggers) world.addCollisionObject(t.get(), group, -1);
    _inWorld = true;
}

void PhysicsBody::RemoveFrom(btDiscreteDynamicsWorld& world) {
    if (!_inWorld) return;
    if (_solid) world.removeRigidBody(_solid.get());
    for (auto& t : _triggers) world.removeCollisionObject(t.get());
    _inWorld = false;
}

// Only a switch of isKinematic asks for a rebuild here; mass, gravity and frozen rotation are
// changed on the live body by PushToBullet.
bool PhysicsBody::NeedsRebuild() const {
    const Rigidbody* rigidbody = _rigidbody.Get();
    return rigidbody && rigidbody->isKinematic != _kinematic;
}

void PhysicsBody::PlaceAt(const glm::vec3& position, const glm::quat& rotation) {
    const btTransform t = ToBullet(position, rotation);
    if (_solid) {
        _solid->setWorldTransform(t * _solidOffset);
        // Setting both transforms alike leaves no difference between them that Bullet could take
        // for motion.
        _solid->setInterpolationWorldTransform(t * _solidOffset);
    }
    PlaceTriggersAt(t);
}

void PhysicsBody::PlaceTriggersAt(const btTransform& object) {
    for (std::size_t i = 0; i < _triggers.size(); ++i) _triggers[i]->setWorldTransform(object * _triggerOffsets[i]);
}

void PhysicsBody::PushToBullet(GameObject& object, btDiscreteDynamicsWorld& world) {
    const glm::vec3 position = object.Position();
    const glm::quat rotation = object.Rotation();
    // The comparison is exact, which works because the synced values are read back from the object
    // itself.
    if (position != _syncedPosition || rotation != _syncedRotation) {
        _syncedPosition = position;
        _syncedRotation = rotation;
        PlaceAt(position, rotation);
        // The step does not update a static object's bounds, so without this a moved wall would
        // keep colliding at its old place.
        if (_solid) world.updateSingleAabb(_solid.get());
        for (auto& trigger : _triggers) world.updateSingleAabb(trigger.get());
    }
    Rigidbody* rigidbody = _rigidbody.Get();
    if (!rigidbody || !_dynamic) return;
    // A mass of 0 or less is passed over and the last good one stays in force.
    if (rigidbody->mass != _mass && rigidbody->mass > 0) {
        _mass = rigidbody->mass;
        btVector3 inertia(0, 0, 0);
        if (_solidHasShape) _solid->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        _solid->setMassProps(_mass, inertia);
        // The world-space inertia is derived from the local one, so it is recomputed after the
        // mass changes.
        _solid->updateInertiaTensor();
    }
    const btVector3 gravity = rigidbody->useGravity ? world.getGravity() : btVector3(0, 0, 0);
    if (_solid->getGravity() != gravity) _solid->setGravity(gravity);
    const btVector3 angularFactor = rigidbody->freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
    if (_solid->getAngularFactor() != angularFactor) _solid->setAngularFactor(angularFactor);
    // The velocity goes first because it replaces the old one, while the impulse adds to it:
    // velocity 2, then impulse 6 on mass 3, gives 4. Both requests are cleared below so that they
    // act once.
    if (rigidbody->_velocitySet) _solid->setLinearVelocity(ToBullet(rigidbody->_velocity));
    if (rigidbody->_pendingImpulse != glm::vec3(0.0f)) _solid->applyCentralImpulse(ToBullet(rigidbody->_pendingImpulse));
    rigidbody->_velocitySet = false;
    rigidbody->_pendingImpulse = glm::vec3(0.0f);
}

void PhysicsBody::PullFromBullet(GameObject& object) {
    Rigidbody* rigidbody = _rigidbody.Get();
    if (!_dynamic || !rigidbody) return;
    // The body sits at the collider's center, so the offset is undone to find the object: center
    // (0, 1, 0) and an unturned body at height 5 put the object at height 4.
    const btTransform t = _solid->getWorldTransform() * _solidOffset.inverse();
    object.SetPosition(ToGlm(t.getOrigin()));
    // A body that cannot turn keeps the rotation game code gave it, bit for bit.
    if (!rigidbody->freezeRotation) object.SetRotation(ToGlm(t.getRotation()));
    // Read back from the object rather than taken from t, so that the next push does not mistake
    // rounding for a move by game code.
    _syncedPosition = object.Position();
    _syncedRotation = object.Rotation();
    // Bullet moves only the solid body; the triggers have to be carried along to the new place.
    PlaceTriggersAt(ToBullet(_syncedPosition, _syncedRotation));
    rigidbody->_velocity = ToGlm(_solid->getLinearVelocity());
}

glm::vec3 PhysicsBody::LinearVelocity() const { return _solid ? ToGlm(_solid->getLinearVelocity()) : glm::vec3(0.0f); }

void PhysicsBody::SetLinearVelocity(const glm::vec3& velocity) {
    // Static and kinematic bodies ignore the request.
    if (_dynamic) _solid->setLinearVelocity(ToBullet(velocity));
}

}  // namespace engine
