#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/System.h"

namespace app {

class InputMapper;
class Window;
struct Overlays;

// What the window does by itself, from the host's input so an input script reaches it too:
// H the help overlay, F3 the frame-rate overlay, F11 full screen. And the stored window
// settings applied as soon as they change: full screen, window size, vsync, the frame-rate
// cap and the touch sensitivity.
class WindowControls : public engine::System {
public:
    WindowControls(Window& window, Overlays& overlays, InputMapper& input)
        : _window(window), _overlays(overlays), _input(input) {}

    void Frame(engine::Host& host, float deltaTime) override;

private:
    void Apply(engine::Host& host);

    Window& _window;
    Overlays& _overlays;
    InputMapper& _input;
    struct Applied {
        bool fullscreen, vsync;
        glm::ivec2 size;
        int frameRateCap, touch;
        bool operator==(const Applied&) const = default;
    };
    std::optional<Applied> _applied;
};

}  // namespace app
