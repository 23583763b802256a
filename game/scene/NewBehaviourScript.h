#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// An empty component left in the scenes: no fields, and its start and per-frame steps do
// nothing (so it overrides none, and the host soon stops calling it).
class NewBehaviourScript : public engine::Component {
    HOMESTEAD_COMPONENT(NewBehaviourScript)
public:
    static void Declare(engine::Declaration<NewBehaviourScript>&) {}
};

}  // namespace Sim
