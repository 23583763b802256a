#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/scene/Host.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
// A new pair starts touching once its closest points are this near. Bullet keeps points a
// little apart in its manifolds; a pair that touches stays touching while it has any, so a
// resting body does not flicker between touching and not.
constexpr float kTouchDistance = 0.001f;

const PhysicsPart* PartOf(const btCollisionObject* object) {
    return static_cast<const PhysicsPart*>(object->getUserPointer());
}
}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, Host& host) {
    _now.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PhysicsPart* p0 = PartOf(m->getBody0());
        const PhysicsPart* p1 = PartOf(m->getBody1());
        if (!p0 || !p1) continue;
        const bool swap = std::pair(p1->body->Serial(), p1->index) < std::pair(p0->body->Serial(), p0->index);
        const PhysicsPart* a = swap ? p1 : p0;
        const PhysicsPart* b = swap ? p0 : p1;
        const Key key{a->body->Serial(), a->index, b->body->Serial(), b->index};
        int deepest = 0;
        for (int c = 1; c < m->getNumContacts(); ++c)
            if (m->getContactPoint(c).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = c;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        if (point.getDistance() > kTouchDistance && !WasTouching(key)) continue;
        Touch t;
        t.a = a->body->Object();
        t.b = b->body->Object();
        t.trigger = a->trigger || b->trigger;
        // Bullet's normal is on body 1, pointing towards body 0.
        t.point = ToGlm(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        t.normal = ToGlm(swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
        _now.push_back({key, t});
    }
    // A compound meets another part through several manifolds: the first one counts.
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::stable_sort(_now.begin(), _now.end(), byKey);
    _now.erase(std::unique(_now.begin(), _now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
               _now.end());

    _events.clear();
    auto absent = [&](const std::vector<Pair>& list, const Pair& p) {
        return !std::binary_search(list.begin(), list.end(), p, byKey);
    };
    for (const Pair& p : _touching)
        if (p.touch.trigger && absent(_now, p)) _events.push_back({Kind::TriggerExit, p.touch});
    for (const Pair& p : _now)
        if (absent(_touching, p)) _events.push_back({p.touch.trigger ? Kind::TriggerEnter : Kind::ContactStart, p.touch});
    _touching.swap(_now);
    // Handlers may change the scene; the Bullet objects stay as they are until the next step
    // or query, and events hold handles, not parts.
    for (std::size_t i = 0; i < _events.size(); ++i) Dispatch(_events[i], host);
}

bool ContactTracker::WasTouching(const Key& key) const {
    auto it = std::lower_bound(_touching.begin(), _touching.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != _touching.end() && it->key == key;
}

void ContactTracker::Dispatch(const Event& event, Host& host) {
    auto deliver = [&](GameObject& self, GameObject& other, const glm::vec3& point, const glm::vec3& normal) {
        for (std::size_t i = 0; i < self.ComponentCount(); ++i) {
            if (!self.ActiveInHierarchy() || !other.ActiveInHierarchy()) return;
            Component& c = self.ComponentAt(i);
            if (!c.IsStarted()) continue;
            switch (event.kind) {
                case Kind::ContactStart:
                    host.Guard(c, "contact start", [&] { c.OnContactStart(Contact{other, point, normal}); });
                    break;
                case Kind::TriggerEnter: host.Guard(c, "trigger entry", [&] { c.OnTriggerEnter(other); }); break;
                case Kind::TriggerExit: host.Guard(c, "trigger exit", [&] { c.OnTriggerExit(other); }); break;
            }
        }
    };
    const Touch& t = event.touch;
    GameObject* a = t.a.Get();
    GameObject* b = t.b.Get();
    if (a && b) deliver(*a, *b, t.point, t.normal);
    a = t.a.Get();
    b = t.b.Get();
    if (a && b) deliver(*b, *a, t.point, -t.normal);
}

void ContactTracker::Forget(std::uint64_t serial) {
    std::erase_if(_touching, [serial](const Pair& p) { return p.key.serialA == serial || p.key.serialB == serial; });
}

}  // namespace engine
