#pragma once
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/System.h"

namespace engine {

// Replays a script into the host's input at the start of every frame.
class InputScriptPlayer : public System {
public:
    explicit InputScriptPlayer(InputScript script) : _script(std::move(script)), _fired(_script.events.size()) {}
    void BeginFrame(Host& host) override;

private:
    InputScript _script;
    std::vector<bool> _fired;
    std::vector<int> _release;  // clicked buttons, let go in the next frame
};

}  // namespace engine
