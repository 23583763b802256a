/*
 * Connects a window to a host: the constructor adds the drawing, the window keys and the browser
 * opener to the host as systems, and after that the caller repeats PollEvents, Frame and Present.
 * Events pass through Handle to the life cycle first and then to the input mapper; Frame completes
 * the input before it runs the host's frame, which reads it and draws.
 */
#include "app/Frontend.h"

#include <SDL2/SDL.h>

#include "app/BrowserOpener.h"
#include "app/input/WindowControls.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/render/Screen.h"
#include "engine/replay/KeyBindings.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Session.h"

namespace app {

namespace {
// Baked large enough for the interface's titles; smaller text scales down from it.
constexpr float kTextHeight = 32;

// Never returns null, which DrawSystem relies on. error starts out as the message for no font file
// at all; when a file is found, Load gets it to fill in.
std::unique_ptr<Font> OpenFont(engine::Host& host, const std::optional<std::filesystem::path>& preferred) {
    const auto file = FindFont(preferred);
    std::string error = "no font found (install fonts-dejavu-core or pass --font FILE)";
    if (file)
        if (auto font = Font::Load(*file, kTextHeight, error)) return std::make_unique<Font>(std::move(*font));
    host.GetLog().Line("Text: " + error + "; drawing without text");
    return std::make_unique<Font>(Font::Blank(kTextHeight));
}
}  // namespace

Frontend::Frontend(engine::Host& host, Window& window, const std::optional<std::filesystem::path>& font)
    : _host(host),
      _window(window),
      _input(host.GetInput()),
      _life(host, [this] { return _drawing ? _drawing->ReleaseTextures() : 0; }) {
    // The host owns the drawing and _drawing only points to it. It comes before WindowControls,
    // which needs its overlays.
    _drawing = &host.AddSystem(std::make_unique<DrawSystem>(host, window, OpenFont(host, font), _input.Touch()));
    host.AddSystem(std::make_unique<WindowControls>(window, _drawing->GetOverlays(), _input));
    _input.SetBindings(host.FindSystem<engine::KeyBindings>());
    host.AddSystem(std::make_unique<BrowserOpener>(host.GetLog(), BrowserOpener::DisplayAvailable()));
    // Size events report changes only, so the first layout is done here.
    _input.Touch().Layout(window.DrawableSize(), window.PixelsPerMillimetre());
}

bool Frontend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !_quit && !_host.QuitRequested();
}

void Frontend::Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) _quit = true;
    // An event the life cycle claims goes no further, but a quit has been noted by then.
    if (_life.Handle(e)) return;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        _input.Touch().Layout(_window.DrawableSize(), _window.PixelsPerMillimetre());
    // Window units and drawable pixels differ on a high-density display; the mapper gets both
    // sizes, as SDL reports the mouse in window units.
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.Handle(), &w, &h);
    _input.Handle(e, {w, h}, _window.DrawableSize());
}

void Frontend::Frame(float deltaTime) {
    // Game code turns pointer positions into rays through the screen's size.
    if (engine::Screen* screen = engine::Screen::Of(_host)) {
        const glm::ivec2 size = _window.DrawableSize();
        screen->SetSize(size.x, size.y);
    }
    const Sim::Session* session = Sim::Session::Of(_host);
    _input.Touch().Suspend(session && session->Paused(), _host.GetInput());
    _input.StepAsideFor(_host, _window.DrawableSize());
    _input.FeedScriptedTouches(_window.DrawableSize());
    _input.UpdateAxes();
    // With the touch controls up the interface takes its touch layout, its controls as
    // large as the touch layer's at the same density.
    if (auto* ui = _host.FindSystem<engine::UiSystem>()) {
        const TouchControls& touch = _input.Touch();
        const float mm = TouchControls::PixelsPerMillimetre(_window.DrawableSize(), _window.PixelsPerMillimetre());
        // 0 while the touch controls are hidden; otherwise their smallest size in millimetres
        // turned into pixels.
        ui->SetTouchControlPixels(touch.Visible() ? TouchControls::kMinimumMillimetres * mm : 0);
    }
    _host.Frame(deltaTime);
}

void Frontend::Present() { _window.Swap(); }

Image Frontend::Capture() const { return Image::ReadFramebuffer(_window.DrawableSize()); }

}  // namespace app
