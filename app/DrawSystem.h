#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/render/Canvas.h"
#include "app/render/FrameScene.h"
#include "app/render/IconMaker.h"
#include "app/render/Renderer.h"
#include "app/render/SceneCollector.h"
#include "app/render/TextureLibrary.h"
#include "engine/scene/System.h"
#include "engine/ui/UiSystem.h"

namespace app {

class TouchControls;
class Window;

// What the player can switch on and off over the picture.
struct Overlays {
    bool help = false;        // H: the controls
    bool frameRate = false;   // F3: frames per second and what was drawn
};

// The host's drawing step: the scene through the Renderer, then the flat layer through the
// Canvas: the interface's widgets, the time of day, the overlays and the touch controls.
class DrawSystem : public engine::System {
public:
    DrawSystem(engine::Host& host, Window& window, std::unique_ptr<Font> font, const TouchControls& touch);
    ~DrawSystem() override;

    void Draw(engine::Host& host) override;

    Overlays& GetOverlays() { return _overlays; }
    // When memory runs short: the textures (icons among them) go until drawn again.
    std::size_t ReleaseTextures() { return _textures.Release(); }
    const RenderStats& Stats() const { return _renderer.Stats(); }
    const FrameScene& LastScene() const { return _scene; }
    const SceneCollector& Collector() const { return _collector; }
    // Frames per second over the last half second of real time.
    float FramesPerSecond() const { return _fps; }

private:
    void CollectInterface(engine::Host& host);
    void DrawInterface(glm::ivec2 screen);
    void DrawOverlay(engine::Host& host, glm::ivec2 screen);
    void MeasureFrameRate();

    Window& _window;
    std::unique_ptr<Font> _font;
    const TouchControls& _touch;
    TextureLibrary _textures;
    ModelLibrary _models;
    Renderer _renderer;
    IconMaker _icons;
    Canvas _canvas;
    SceneCollector _collector;
    FrameScene _scene;
    std::vector<engine::UiDrawItem> _ui;
    Overlays _overlays;
    std::uint64_t _windowStart = 0;
    int _framesInWindow = 0;
    float _fps = 0;
};

}  // namespace app
