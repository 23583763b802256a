#pragma once
#include "engine/scene/Declaration.h"

namespace engine {

// Clips its object's children to its object's rectangle: what lies outside is neither drawn
// nor in the pointer's way (a list that scrolls within its panel). Masks inside masks clip
// to the overlap.
class UiMask : public Component {
    HOMESTEAD_COMPONENT(UiMask)
public:
    static void Declare(Declaration<UiMask>& d);

    bool enabled = true;
};

}  // namespace engine
