#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Declaration.h"

class btCollisionShape;

namespace engine {

// Base of the collider components. A collider on an object with a Rigidbody is part of that
// body; without one it stands still where its object is (ground, walls) and follows the
// transform when game code moves it. A trigger collider reports objects entering and leaving
// it instead of stopping them.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's own space

    // The shape in the object's own space, scaled, without the center offset.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // What is wrong with the dimensions, empty when they make a shape.
    virtual std::string Problem() const = 0;

    void OnCreate() override;

protected:
    template <class T>
    static void DeclareCommon(Declaration<T>& d) {
        d.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    }
};

}  // namespace engine
