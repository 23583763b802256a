#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/scene/Host.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MovingWorld.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/StandingBroadphase.h"

namespace engine {

namespace {

const PhysicsPart* PartOf(const btBroadphaseProxy* proxy) {
    return static_cast<const PhysicsPart*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Decides which parts may meet: not two parts of one object or of an object and its
// ancestor (a model under its body), not two that stand still, and only when their layers
// collide.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& masks) : _masks(masks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsPart* a = PartOf(proxy0);
        const PhysicsPart* b = PartOf(proxy1);
        if (!a || !b || a->body == b->body) return false;
        if (!a->body->Moving() && !b->body->Moving()) return false;
        const GameObject* oa = a->body->Object().Get();
        const GameObject* ob = b->body->Object().Get();
        if (!oa || !ob || oa->IsDescendantOf(*ob) || ob->IsDescendantOf(*oa)) return false;
        return (_masks[a->body->Layer()] >> b->body->Layer()) & 1u;
    }

private:
    const std::array<std::uint32_t, 32>& _masks;
};

// The nearest hit on a layer of the mask; triggers let rays through.
class NearestSolid : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestSolid(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return (std::uint32_t(proxy->m_collisionFilterGroup) & _layerMask) != 0;
    }

private:
    std::uint32_t _layerMask;
};

std::array<std::uint32_t, 32> EveryLayer() {
    std::array<std::uint32_t, 32> masks;
    masks.fill(PhysicsWorld::kAllLayers);
    return masks;
}

// Bullet fills fixed pools for contact manifolds and pair algorithms up front, 4096 of each
// (over 4 MB, all of it touched) by default. Our scenes have a handful of moving bodies, so
// smaller pools do; a step that needs more takes them from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw Error("layer " + std::to_string(layer) + " is not in 0 to 31");
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Host& h) : host(h), filter(layerMasks) {
        (void)BulletUsesSlabs();  // set up as the program started; named so that it is linked
        world.setGravity(btVector3(0, kGravity, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders keep their bounds until game code moves them (the push updates
        // those): recomputing thousands of unmoved ones every step is most of a step's cost.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() { Clear(); }

    // One scene object's bodies, under its creation serial. The body goes (null) when the
    // object leaves; the entry stays until dead ones are as many as live ones, so that
    // neither unloading a scene of many objects nor a body going now and then costs a pass
    // over all of them.
    struct Entry {
        std::uint64_t serial;
        std::unique_ptr<PhysicsBody> body;
    };

    // Everything goes: the moving bodies leave the usual way, which ends their pairs; the
    // standing ones, which never pair with each other, then go with the broadphase whole.
    void Clear() {
        for (PhysicsBody* body : moving) body->RemoveFrom(world);
        if (broadphase.getOverlappingPairCache()->getNumOverlappingPairs() == 0) {
            world.ForgetAll();
            broadphase.DropAll();
        } else {
            for (Entry& e : bodies)
                if (e.body) e.body->RemoveFrom(world);
        }
        bodies.clear();
        dead = 0;
        moving.clear();
        dirty.clear();
        contacts.Clear();
    }
    Entry* Find(std::uint64_t serial) {
        auto it = std::lower_bound(bodies.begin(), bodies.end(), serial,
                                   [](const Entry& e, std::uint64_t s) { return e.serial < s; });
        return it != bodies.end() && it->serial == serial ? &*it : nullptr;
    }
    void Remove(Entry& e) {
        if (!e.body) return;
        e.body->RemoveFrom(world);
        contacts.Forget(e.serial);
        Place(e, nullptr);
    }
    void Place(Entry& e, std::unique_ptr<PhysicsBody> body);
    void Tidy();
    void Rebuild(GameObject& object);
    void Flush();
    void Update(Entry& e);
    void UpdateTree(GameObject& object);

    Host& host;
    std::array<std::uint32_t, 32> layerMasks = EveryLayer();
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    StandingBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    MovingWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // By creation serial: every pass over the bodies goes in the same order, which keeps
    // Bullet's results, and so runs, repeatable.
    std::vector<Entry> bodies;
    std::size_t dead = 0;              // entries of bodies without a body
    std::vector<PhysicsBody*> moving;  // the bodies with a Rigidbody, in the same order
    std::vector<PhysicsBody*> movingNow;  // a copy to walk while bodies may go
    std::vector<ObjectRef> dirty;
    bool refilter = false;
    bool walkAll = false;  // every body, not only those the scene's changes reach
    ContactTracker contacts;
};

// Puts body (or none) in the entry and keeps the moving list in step: it is kept by hand,
// as the world's standing bodies are many and a moving body comes or goes often (a crop
// dropped, picked up).
void PhysicsWorld::Impl::Place(Entry& e, std::unique_ptr<PhysicsBody> body) {
    auto at = [&](std::uint64_t serial) {
        return std::lower_bound(moving.begin(), moving.end(), serial,
                                [](const PhysicsBody* b, std::uint64_t s) { return b->Serial() < s; });
    };
    if (e.body && e.body->Moving()) moving.erase(at(e.serial));
    if (body && body->Moving()) moving.insert(at(e.serial), body.get());
    if (!e.body && body) --dead;
    if (e.body && !body) ++dead;
    e.body = std::move(body);
}

void PhysicsWorld::Impl::Tidy() {
    if (dead * 2 <= bodies.size()) return;
    std::erase_if(bodies, [](const Entry& e) { return !e.body; });
    dead = 0;
}

void PhysicsWorld::Impl::Rebuild(GameObject& object) {
    glm::vec3 velocity(0.0f);
    if (Entry* e = Find(object.Serial()); e && e->body) {
        velocity = e->body->LinearVelocity();
        e->body->RemoveFrom(world);
    }
    auto body = std::make_unique<PhysicsBody>(object, host);
    Entry* e = Find(object.Serial());
    if (body->Empty()) {
        if (e) Remove(*e);
        return;
    }
    body->SetLinearVelocity(velocity);
    if (!e) {
        auto at = std::upper_bound(bodies.begin(), bodies.end(), object.Serial(),
                                   [](std::uint64_t s, const Entry& x) { return s < x.serial; });
        e = &*bodies.insert(at, Entry{object.Serial(), nullptr});
        ++dead;  // until Place gives it its body
    }
    Place(*e, std::move(body));
}

// Brings Bullet up to date with the scene: bodies to build, activation, layers, moved
// transforms, the Rigidbodies' settings and impulses. Only the bodies of the objects the host
// reports changed (and of their descendants), the new ones and the moving ones are looked at:
// a world's thousands of standing colliders cost nothing while they stand.
void PhysicsWorld::Impl::Flush() {
    const int standing = broadphase.StandingCount();
    for (PhysicsBody* body : moving)
        if (body->NeedsRebuild()) dirty.push_back(body->Object());
    std::vector<std::uint64_t> rebuilt;
    if (!dirty.empty()) {
        std::unordered_set<std::uint64_t> seen;
        for (const ObjectRef& ref : std::exchange(dirty, {})) {
            GameObject* object = ref.Get();
            if (object && !object->IsBeingDestroyed() && seen.insert(object->Serial()).second) {
                Rebuild(*object);
                rebuilt.push_back(object->Serial());
            }
        }
    }
    if (std::exchange(refilter, false)) {
        for (Entry& e : bodies)
            if (e.body) e.body->RemoveFrom(world);  // added back below, through the new filter
        walkAll = true;
    }
    const std::vector<ObjectRef> changed = host.TakeWatchedChanges();
    if (std::exchange(walkAll, false)) {
        for (Entry& e : bodies) Update(e);
    } else {
        for (const std::uint64_t serial : rebuilt)
            if (Entry* e = Find(serial)) Update(*e);
        for (const ObjectRef& ref : changed)
            if (GameObject* object = ref.Get()) UpdateTree(*object);
        movingNow = moving;  // a body whose object is gone leaves the list in Update
        for (PhysicsBody* body : movingNow)
            if (Entry* e = Find(body->Serial())) Update(*e);
    }
    // A world generated or loaded: most of its standing tree came in this flush, one by one.
    if (broadphase.StandingCount() >= std::max(64, 2 * standing)) broadphase.BuildStanding();
    Tidy();
}

// One body brought up to date with its object; the object and its ancestors are watched from
// then on, so that a later move of any of them reaches the body.
void PhysicsWorld::Impl::Update(Entry& e) {
    if (!e.body) return;
    PhysicsBody& body = *e.body;
    GameObject* object = body.Object().Get();
    if (!object) {
        Remove(e);
        return;
    }
    for (GameObject* o = object; o; o = o->Parent()) o->Watch();
    if (!object->ActiveInHierarchy()) {
        if (body.InWorld()) {
            body.RemoveFrom(world);
            contacts.Forget(body.Serial());
        }
        return;
    }
    if (object->Layer() != body.Layer()) {
        body.RemoveFrom(world);
        body.SetLayer(object->Layer());
    }
    body.AddTo(world);
    body.PushToBullet(*object, world);
}

void PhysicsWorld::Impl::UpdateTree(GameObject& object) {
    if (Entry* e = Find(object.Serial())) Update(*e);
    for (const ObjectRef& child : object.Children())
        if (GameObject* c = child.Get()) UpdateTree(*c);
}

PhysicsWorld::PhysicsWorld(Host& host) : _impl(std::make_unique<Impl>(host)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Refresh(GameObject& object) {
    if (_impl->dirty.empty() || !(_impl->dirty.back() == object.Ref())) _impl->dirty.push_back(object.Ref());
}

void PhysicsWorld::FixedStep(Host& host, float step) {
    _impl->Flush();
    _impl->world.stepSimulation(step, 0);
    for (PhysicsBody* body : _impl->moving)
        if (body->InWorld())
            if (GameObject* object = body->Object().Get()) body->PullFromBullet(*object);
    _impl->contacts.Update(_impl->dispatcher, host);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit) {
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    _impl->Flush();
    const float reach = std::min(maxDistance, kFar);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * reach);
    NearestSolid result(from, to, layerMask);
    _impl->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    if (hit) {
        hit->point = ToGlm(result.m_hitPointWorld);
        hit->normal = ToGlm(result.m_hitNormalWorld.normalized());
        hit->distance = result.m_closestHitFraction * reach;
        hit->object = static_cast<const PhysicsPart*>(result.m_collisionObject->getUserPointer())->body->Object();
    }
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    auto set = [&](int row, int column) {
        if (ignore) _impl->layerMasks[row] &= ~(1u << column);
        else _impl->layerMasks[row] |= 1u << column;
    };
    set(a, b);
    set(b, a);
    _impl->refilter = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (_impl->layerMasks[a] >> b) & 1u;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world.getGravity()); }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _impl->world.setGravity(ToBullet(gravity)); }

void PhysicsWorld::ObjectDestroyed(Host&, GameObject& object) {
    // Only a watched object can have a body in the world (Update watches it first); a body not
    // yet brought up finds its object gone there. The search would miss the cache for most
    // objects of a large world, which have no body.
    if (!object.Watched()) return;
    if (Impl::Entry* e = _impl->Find(object.Serial())) _impl->Remove(*e);
}

void PhysicsWorld::SceneUnloaded(Host&) { _impl->Clear(); }

}  // namespace engine
