#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Declaration.h"

namespace engine {

// Makes its object a moving body. Dynamic bodies fall, are pushed by contacts and carry the
// object's transform along after every physics step; kinematic ones follow the transform and
// push dynamic ones aside. The body's shape is made of the colliders on the same object.
class Rigidbody : public Component {
    HOMESTEAD_COMPONENT(Rigidbody)
public:
    static void Declare(Declaration<Rigidbody>& d);

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // contacts never turn it: a character stays upright

    // An instant change of momentum, applied at the next physics step: the velocity changes
    // by impulse / mass. Kinematic bodies ignore it.
    void AddImpulse(const glm::vec3& impulse) { _pendingImpulse += impulse; }
    // Linear velocity as of the last physics step, or as last set.
    const glm::vec3& Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity);

    void OnCreate() override;

private:
    friend class PhysicsBody;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _pendingImpulse{0.0f};
    bool _velocitySet = false;
};

}  // namespace engine
