#pragma once
// Internal to engine/physics: turns Bullet's contact manifolds into events.
#include <compare>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ObjectRef.h"

class btDispatcher;

namespace engine {

class Host;
struct PhysicsPart;

// Remembers which pairs of parts touched after the last step and, after each step, reports
// the pairs that began (contact starts of two solid parts, trigger entries) and the trigger
// pairs that ended (exits). Each is reported once, exits first, then starts, each in the
// order of the pair's key: the objects' creation serials, then the parts.
class ContactTracker {
public:
    void Update(btDispatcher& dispatcher, Host& host);
    // The object left the world: its pairs end without events.
    void Forget(std::uint64_t serial);
    void Clear() { _touching.clear(); }

private:
    struct Key {
        std::uint64_t serialA;
        std::uint32_t partA;
        std::uint64_t serialB;
        std::uint32_t partB;
        auto operator<=>(const Key&) const = default;
    };
    struct Touch {
        ObjectRef a, b;
        bool trigger = false;
        glm::vec3 point{0.0f};   // on a
        glm::vec3 normal{0.0f};  // from b towards a
    };
    struct Pair {
        Key key;
        Touch touch;
    };
    enum class Kind { ContactStart, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Touch touch;
    };

    bool WasTouching(const Key& key) const;
    static void Dispatch(const Event& event, Host& host);

    // Sorted by key. The lists are kept between steps so that a step allocates nothing once
    // they have grown to the scene's size.
    std::vector<Pair> _touching, _now;
    std::vector<Event> _events;
};

}  // namespace engine
