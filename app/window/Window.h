#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace app {

struct WindowConfig {
    std::string title = "Homestead";
    glm::ivec2 size{1280, 720};
    // Draw without a display, through SDL's offscreen video driver (EGL on Mesa's llvmpipe).
    bool offscreen = false;
    bool vsync = true;
    // OpenGL ES 3.0 instead of desktop OpenGL 3.3, as phones have it. HOMESTEAD_GLES=1 in the
    // environment asks the same of every window, which is how the tests draw on both.
    bool gles = false;
};

// The SDL window with its OpenGL 3.3 core (or OpenGL ES 3.0) context, current on the calling
// thread while the object lives. SDL's video is started here and stopped with it.
class Window {
public:
    // Nothing, with error set, when no window or no such context can be had.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;
    // The display's density in drawable pixels per millimetre; 0 when it is not known
    // (offscreen, or a driver that does not say).
    float PixelsPerMillimetre() const;
    bool Offscreen() const { return _offscreen; }
    bool Gles() const { return _gles; }
    bool Fullscreen() const { return _fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    void SetFullscreen(bool fullscreen);
    // The window's size in SDL's units, when it is not full screen; offscreen, the picture's.
    void SetSize(glm::ivec2 size);
    void SetVsync(bool vsync);
    // True when the swap waits for the display, so no other pacing is needed.
    bool VsyncOn() const { return _vsync; }
    void Swap();
    SDL_Window* Handle() const { return _window; }

    // Whether a display is there to open a window on: an X or Wayland session, or a video
    // driver named in SDL_VIDEODRIVER other than the offscreen and dummy ones.
    static bool DisplayAvailable();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false, _gles = false, _fullscreen = false, _vsync = false, _gamepads = false;
    glm::ivec2 _offscreenSize{0};
};

}  // namespace app
