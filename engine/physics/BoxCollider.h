/*
 * A box collider that declares its size beside the common collider fields; the object's scale is
 * applied only when the shape is made.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    HOMESTEAD_COMPONENT(BoxCollider)
public:
    static void Declare(Declaration<BoxCollider>& d) {
        DeclareCommon(d);
        d.Field("size", &BoxCollider::size);
    }

    glm::vec3 size{1.0f};  // full edge lengths

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    std::string Problem() const override;
};

}  // namespace engine
