#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// Lines up the children of a list the screens fill at run time (action buttons, crafting
// entries and ingredient lines): each child's rectangle goes below the one before, from the
// top of the list, in child order. Children about to go or inactive take no room.
class StackLayout : public engine::Component {
    HOMESTEAD_COMPONENT(StackLayout)
public:
    static void Declare(engine::Declaration<StackLayout>& d);

    float spacing = 4;  // canvas units between two children
    float padding = 0;  // canvas units above the first child, so it does not touch the edge

    // After the frame's updates, so children made in this frame are in place when drawn.
    void OnAfterFrame() override;
    // Canvas units from the top of the list (its padding) to the bottom of the last child.
    float Extent() const;
};

}  // namespace Sim
