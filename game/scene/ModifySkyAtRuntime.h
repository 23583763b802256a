#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// Cycles the sky's upper and middle colours through every hue, from the time since the scene
// was loaded alone.
class ModifySkyAtRuntime : public engine::Component {
    HOMESTEAD_COMPONENT(ModifySkyAtRuntime)
public:
    static void Declare(engine::Declaration<ModifySkyAtRuntime>& d);

    float speed = 0.15f;  // hue turns per second of game time; the authoring range is 0 to 1

    // Tints the current sky for this many seconds since the scene was loaded.
    void Tint(double secondsSinceLoad);

    void OnFrame() override;

private:
    bool _reported = false;  // a sky that cannot be tinted is reported once
};

}  // namespace Sim
