#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere caps along one axis of the object (0 x, 1 y, 2 z); height
// is the whole length, caps included.
class CapsuleCollider : public Collider {
    HOMESTEAD_COMPONENT(CapsuleCollider)
public:
    static void Declare(Declaration<CapsuleCollider>& d) {
        DeclareCommon(d);
        d.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    std::string Problem() const override;
};

}  // namespace engine
