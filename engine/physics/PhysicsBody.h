#pragma once
// Internal to engine/physics: the Bullet side of one scene object.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SlabAllocator.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Collider;
class GameObject;
class Host;
class PhysicsBody;
class Rigidbody;

// One Bullet collision object of a scene object: its solid part or one of its triggers.
// Bullet objects point back at their part through the user pointer.
struct PhysicsPart {
    static void* operator new(std::size_t size) { return SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SlabFree(block, size); }
    PhysicsBody* body = nullptr;
    std::uint32_t index = 0;  // 0: the solid part; a trigger: 1 + its collider's place on the object
    bool trigger = false;
};

// The Bullet objects of one scene object, made from its Rigidbody and colliders: a solid
// part (a dynamic or kinematic rigid body, or a static one without a Rigidbody) made of the
// solid colliders, and one collision object per trigger collider, all placed at the
// object's transform.
class PhysicsBody {
public:
    // Colliders with bad dimensions are left out, with one log line each.
    PhysicsBody(GameObject& object, Host& host);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    // A world holds one per standing collider; its blocks go with the objects' (SlabAllocator.h).
    static void* operator new(std::size_t size) { return SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SlabFree(block, size); }

    const ObjectRef& Object() const { return _object; }
    std::uint64_t Serial() const { return _serial; }
    bool Empty() const { return _parts.empty(); }
    // Has a Rigidbody, dynamic or kinematic: only pairs with such a body meet.
    bool Moving() const { return _hasRigidbody; }
    int Layer() const { return _layer; }
    bool InWorld() const { return _inWorld; }

    void AddTo(btDiscreteDynamicsWorld& world);
    void RemoveFrom(btDiscreteDynamicsWorld& world);
    // Only while out of the world: Bullet filters pairs when objects enter it.
    void SetLayer(int layer) { _layer = layer; }
    // The Rigidbody switched between dynamic and kinematic.
    bool NeedsRebuild() const;

    // Before the step: a transform that game code moved goes to the Bullet objects; the
    // Rigidbody's settings, impulses and velocity changes go to the body.
    void PushToBullet(GameObject& object, btDiscreteDynamicsWorld& world);
    // After the step: a dynamic body's motion goes to the transform and the Rigidbody.
    void PullFromBullet(GameObject& object);

    glm::vec3 LinearVelocity() const;
    void SetLinearVelocity(const glm::vec3& velocity);

private:
    // A shape and where it sits in the object's space.
    struct Placed {
        btCollisionShape* shape;
        btTransform offset;
    };
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape);
    Placed Compose(const std::vector<const Collider*>& colliders, const glm::vec3& scale);
    void MakeSolid(const std::vector<const Collider*>& solids, const glm::vec3& scale, Rigidbody* rigidbody, Host& host);
    void MakeTrigger(const Collider& collider, std::uint32_t index, const glm::vec3& scale);
    void PlaceAt(const glm::vec3& position, const glm::quat& rotation);
    void PlaceTriggersAt(const btTransform& object);

    ObjectRef _object;
    ComponentRef<Rigidbody> _rigidbody;  // empty for a static object
    std::uint64_t _serial;
    int _layer;
    bool _hasRigidbody = false;
    bool _dynamic = false;
    bool _kinematic = false;
    bool _inWorld = false;
    bool _solidHasShape = false;  // a Rigidbody without solid colliders has an empty shape
    float _mass = 0;
    glm::vec3 _syncedPosition{0.0f};
    glm::quat _syncedRotation{1, 0, 0, 0};
    // Shapes first: the collision objects that use them go before them.
    template <class T>
    using List = std::vector<T, SlabAllocator<T>>;
    List<std::unique_ptr<btCollisionShape>> _shapes;
    std::unique_ptr<btRigidBody> _solid;
    btTransform _solidOffset = btTransform::getIdentity();
    List<std::unique_ptr<btCollisionObject>> _triggers;
    List<btTransform> _triggerOffsets;
    List<std::unique_ptr<PhysicsPart>> _parts;
};

}  // namespace engine
