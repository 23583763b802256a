#include "app/window/Window.h"

#include <cstdlib>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

// For builds with the leak checker: D-Bus, which SDL talks to on a desktop, keeps a buffer
// of its connection for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace app {

namespace {
// Keeps every library loaded so far (the GL driver among them) mapped until the process
// ends. The driver unloads itself at exit while blocks it allocated are still held through
// its own globals; unmapped, they look lost, and a leak check fails on them.
bool GlesAsked(const WindowConfig& config) {
    const char* v = std::getenv("HOMESTEAD_GLES");
    return config.gles || (v && std::string_view(v) == "1");
}

int PinLibrary(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name)
        if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    return 0;
}
}  // namespace

bool Window::DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) {
        const std::string_view driver = std::getenv("SDL_VIDEODRIVER");
        return driver != "offscreen" && driver != "dummy";
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window);
    w->_offscreen = config.offscreen;
    // Gamepads are for play; without them the game still runs.
    w->_gamepads = !config.offscreen && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    w->_gles = GlesAsked(config);
    const int minor = w->_gles ? 0 : 3;
    const char* api = w->_gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        w->_gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    w->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.size.x,
                                  config.size.y, flags);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("cannot create an ") + api + " context: " + SDL_GetError();
        return nullptr;
    }
    if (epoxy_is_desktop_gl() == w->_gles || epoxy_gl_version() < 30 + minor) {
        error = std::string("the driver offers ") + (epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") +
                std::to_string(epoxy_gl_version()) + ", " + api + " is needed";
        return nullptr;
    }
    dl_iterate_phdr(PinLibrary, nullptr);
    w->_offscreenSize = config.size;
    // Adaptive vsync first (a late frame tears rather than halving the rate), then plain.
    w->_vsync = !config.offscreen && config.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!w->_vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0) return _offscreenSize;
    return {w, h};
}

float Window::PixelsPerMillimetre() const {
    float diagonal = 0;
    if (_offscreen || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &diagonal, nullptr, nullptr) != 0) return 0;
    // SDL counts in window units; the drawable may hold more pixels than those.
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const float density = w > 0 ? float(DrawableSize().x) / float(w) : 1.0f;
    return diagonal > 0 ? diagonal * density / 25.4f : 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (_offscreen || fullscreen == _fullscreen) return;
    _fullscreen = fullscreen;
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(glm::ivec2 size) {
    // Offscreen the picture keeps the size it was opened with: screenshots stay comparable.
    if (_offscreen) return;
    SDL_SetWindowSize(_window, size.x, size.y);
}

void Window::SetVsync(bool vsync) {
    if (_offscreen) return;
    _vsync = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!_vsync) SDL_GL_SetSwapInterval(0);
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace app
