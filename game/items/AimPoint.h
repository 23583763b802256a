#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// Marks the character model's aim point.
class AimPoint : public engine::Component {
    HOMESTEAD_COMPONENT(AimPoint)
public:
    static void Declare(engine::Declaration<AimPoint>&) {}
};

}  // namespace Sim
