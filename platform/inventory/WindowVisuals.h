#pragma once
#include "engine/scene/Component.h"

namespace platform {

// What shows and hides a window's content when plain activation of its children will not
// do (a fade, a slide). A window takes the first one on its own object at set-up.
class WindowVisuals : public engine::Component {
public:
    virtual void ShowVisuals() = 0;
    virtual void HideVisuals() = 0;
};

}  // namespace platform
