#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/data/Declaration.h"

namespace Sim {

// How an object of the item content looks until real models exist: a primitive shape
// ("Box", "Sphere", "Cylinder", "Cone") of the object's own scale and a colour. Data only;
// a renderer draws it.
class PrimitiveShape : public engine::Component {
    HOMESTEAD_COMPONENT(PrimitiveShape)
public:
    static void Declare(engine::Declaration<PrimitiveShape>& d) {
        d.Field("shape", &PrimitiveShape::shape).Field("color", &PrimitiveShape::color);
    }

    std::string shape = "Box";
    engine::Color color{1, 1, 1, 1};
};

}  // namespace Sim
