#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/System.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The physics scene: the Bullet objects of every active object that carries a Rigidbody or
// a collider, stepped in the host's fixed step. Before each step, transforms that game code
// moved go to their bodies; after it, dynamic bodies' motion goes back to their transforms,
// then contact starts and trigger entries and exits are reported, each once, in a stable
// order (by object creation, then collider), to every component of both objects.
// A pair whose object is destroyed or deactivated ends without an event. Only pairs with a
// Rigidbody on at least one side meet, never an object and its own ancestor. Shapes take
// the object's scale when they are built (see Refresh).
class PhysicsWorld : public System {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(Host& host);
    ~PhysicsWorld() override;

    // The object's Rigidbody or colliders changed: its bodies are rebuilt before the next step
    // or query. Colliders and Rigidbody call this when they are created.
    void Refresh(GameObject& object);

    // The nearest non-trigger collider on a layer in layerMask that the ray from origin along
    // direction meets within maxDistance. False, with hit untouched, when there is none.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kFar,
                 std::uint32_t layerMask = kAllLayers, RaycastHit* hit = nullptr);

    // Layers 0 to 31; every layer meets every layer until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void FixedStep(Host& host, float step) override;
    void ObjectDestroyed(Host& host, GameObject& object) override;
    void SceneUnloaded(Host& host) override;

    // Rays longer than this are cut to it: single-precision physics has nothing useful beyond.
    static constexpr float kFar = 100000.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
