#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// Marks the object it sits on as a house; no fields, no operations.
class HouseController : public engine::Component {
    HOMESTEAD_COMPONENT(HouseController)
public:
    static void Declare(engine::Declaration<HouseController>&) {}
};

}  // namespace Sim
