#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    HOMESTEAD_COMPONENT(SphereCollider)
public:
    static void Declare(Declaration<SphereCollider>& d) {
        DeclareCommon(d);
        d.Field("radius", &SphereCollider::radius);
    }

    float radius = 0.5f;  // scaled by the largest of the object's scale factors

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    std::string Problem() const override;
};

}  // namespace engine
