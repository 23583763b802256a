#pragma once
#include <filesystem>
#include <optional>

#include "app/DrawSystem.h"
#include "app/input/InputMapper.h"
#include "app/input/LifeCycle.h"
#include "app/render/Image.h"

namespace engine {
class Host;
}

namespace app {

class Window;

// Joins a host to a window: SDL's events become the host's input (through the player's key
// bindings), the window keys act on the window through WindowControls (so an input script
// reaches them too), and a DrawSystem added to the host draws every frame. The window must outlive the host (the drawing holds GL objects).
class Frontend {
public:
    Frontend(engine::Host& host, Window& window, const std::optional<std::filesystem::path>& font);

    // Takes the waiting events; false once the player has closed the window (or the process
    // was told to stop: SDL turns SIGINT and SIGTERM into the same quit event).
    bool PollEvents();
    // Feeds an event as if SDL had delivered it.
    void Handle(const SDL_Event& event);
    // One frame of deltaTime seconds: the axes, the host's frame (which draws).
    void Frame(float deltaTime);
    // Shows the drawn frame.
    void Present();
    // The frame just drawn, before it is shown.
    Image Capture() const;

    DrawSystem& Drawing() { return *_drawing; }
    InputMapper& Input() { return _input; }

private:
    engine::Host& _host;
    Window& _window;
    InputMapper _input;
    LifeCycle _life;
    DrawSystem* _drawing = nullptr;
    bool _quit = false;
};

}  // namespace app
