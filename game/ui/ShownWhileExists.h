#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// An interface object that stands for one object of the scene (the Shake button for the
// banana tree) shows only while that object is there: felled, the tree takes its button
// with it instead of leaving one that does nothing.
class ShownWhileExists : public engine::Component {
    HOMESTEAD_COMPONENT(ShownWhileExists)
public:
    static void Declare(engine::Declaration<ShownWhileExists>& d);

    engine::ObjectRef target;

    void OnAfterFrame() override;
};

}  // namespace Sim
