/*
 * Draws one frame in two layers: the 3D scene through the renderer, then everything flat through
 * the canvas. Draw first gathers the interface's items into _ui and the scene into _scene, then
 * renders the scene, and then puts the widgets, the overlay and the touch controls on top in that
 * order, so later ones cover earlier ones. The same _ui list serves both the icon preparation
 * before the scene and the widget drawing after it. The frame rate is measured on real time, apart
 * from the game's clock.
 */
#include "app/DrawSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL2/SDL_timer.h>

#include "app/input/TouchControls.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/PointLight.h"
#include "engine/ui/UiText.h"
#include "game/survival/SurvivalHud.h"
#include "platform/sky/SkyRenderer.h"

namespace app {

namespace {
constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.09f, 0.72f};
constexpr glm::vec4 kText{0.95f, 0.96f, 0.92f, 1.0f};
constexpr glm::vec4 kDim{0.75f, 0.8f, 0.78f, 1.0f};
constexpr float kOverlayTextHeight = 18;

glm::vec4 Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Where a text of the given size starts inside its rectangle (top-left coordinates).
glm::vec2 Align(engine::TextAlignment a, const Rect& r, glm::vec2 size) {
    // Value 5, for example, gives column 2 and row 1: right edge, middle height.
    const int column = int(a) % 3, row = int(a) / 3;  // the enum runs left to right, top to bottom
    // Column 0 uses none of the spare room, 1 half and 2 all of it. A text larger than its
    // rectangle makes the room negative, so a centred one sticks out equally on both sides.
    const glm::vec2 room = r.max - r.min - size;
    return r.min + glm::vec2(room.x * 0.5f * float(column), room.y * 0.5f * float(row));
}

// The scene's point lights that can reach what the camera sees, nearest first.
std::vector<LightView> NearestLights(engine::Host& host, const glm::vec3& eye) {
    std::vector<LightView> out;
    const engine::PointLights* lights = engine::PointLights::Of(host);
    if (!lights) return out;
    for (const auto& ref : lights->All()) {
        const engine::PointLight* l = ref.Get();
        if (!l || !l->enabled || !l->Object().ActiveInHierarchy() || l->range <= 0) continue;
        const glm::vec3 at = l->Object().Position();
        // The light's own range widens the limit, so a light standing farther off is kept while
        // its reach still crosses it.
        if (glm::distance(at, eye) > ViewCull::kDrawDistance * 0.5f + l->range) continue;
        out.push_back({at, glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity, l->range});
    }
    // Sorted before the cut, so that the lights dropped over the renderer's limit are the farthest
    // ones.
    std::sort(out.begin(), out.end(),
              [&](const LightView& a, const LightView& b) { return glm::distance(a.position, eye) < glm::distance(b.position, eye); });
    if (out.size() > Renderer::kMostLights) out.resize(Renderer::kMostLights);
    return out;
}

// Key on the left, action on the right. The help panel takes its height from the number of rows,
// so a new row needs no other change.
const char* const kControls[][2] = {
    {"W A S D / arrows", "walk"},         {"Space", "jump"},
    {"F1", "save"},                        {"C", "crafting"},
    {"I", "inventory"},                    {"Escape", "close / pause menu"},
    {"1 to 8", "pick a tool"},             {"Escape, Settings", "keys and options"},
    {"Mouse left, F", "use / place"},     {"Wheel, Q / E, right drag", "camera"},
    {"H", "this help"},
    {"F3", "frames per second"},          {"F11", "full screen"},
    {"F4", "show the map's cells"},
};
}  // namespace

// Members are built in the order the class declares them, and that order matters: the renderer,
// the icons and the collector take references to the libraries before them, and the canvas takes
// the font that _font already owns. font must not be null.
DrawSystem::DrawSystem(engine::Host& host, Window& window, std::unique_ptr<Font> font, const TouchControls& touch)
    : _window(window),
      _font(std::move(font)),
      _touch(touch),
      _textures(
          host.GetConfig().assetsDir, [&host](const std::string& line) { host.GetLog().Line(line); }, IconMaker::Folder(host)),
      _models(host.GetConfig().assetsDir, [&host](const std::string& line) { host.GetLog().Line(line); }),
      _renderer(_textures),
      _icons(host, _renderer, _models, _textures),
      _canvas(*_font),
      _collector(host, _textures, _models) {}

DrawSystem::~DrawSystem() = default;

void DrawSystem::Draw(engine::Host& host) {
    MeasureFrameRate();
    const glm::ivec2 screen = _window.DrawableSize();
    CollectInterface(host);
    // A drawable of zero height gets an aspect ratio of 1 instead of a division by zero.
    _collector.Collect(_scene, screen.y > 0 ? float(screen.x) / float(screen.y) : 1.0f);
    // Reads the camera's position from _scene, so it has to follow Collect.
    _renderer.SetLights(NearestLights(host, _scene.camera.position));
    _renderer.Render(_scene, screen);
    _canvas.Begin(screen);
    DrawInterface(screen);
    DrawOverlay(host, screen);
    _touch.Draw(_canvas);
    _canvas.End();
}

// Before the scene is drawn: an item's icon that is shown for the first time may have to be
// rendered, which takes the GL state over.
void DrawSystem::CollectInterface(engine::Host& host) {
    _ui.clear();
    if (const engine::UiSystem* ui = host.FindSystem<engine::UiSystem>()) ui->Collect(_ui);
    for (const engine::UiDrawItem& item : _ui)
        if (item.image) _icons.Prepare(item.picture);
}

void DrawSystem::DrawInterface(glm::ivec2 screen) {
    for (const engine::UiDrawItem& item : _ui) {
        // The interface counts from the bottom left, the canvas from the top left.
        const auto toCanvas = [&](const engine::ScreenRect& s) {
            // Flipping swaps the edges: on a screen 720 high, a widget from 20 to 60 above the
            // bottom runs from 660 to 700 below the top.
            return Rect{{s.min.x, float(screen.y) - s.Max().y}, {s.Max().x, float(screen.y) - s.min.y}};
        };
        const Rect r = toCanvas(item.rect);
        // Set anew for each item, so one widget's clip does not carry over to the next.
        _canvas.SetClip(item.clipped ? std::optional(toCanvas(item.clip)) : std::nullopt);
        if (item.image) {
            const std::uint32_t picture = _textures.Find(item.picture);
            // Without a picture to show, the widget is still visible as a plain rectangle in its
            // colour.
            if (picture == 0) _canvas.Fill(r, Rgba(item.color));
            else _canvas.Image(r, _textures.Handle(picture), Rgba(item.color));
        } else if (item.text && !item.text->text.empty()) {
            // The font is baked at one height and scaled: text of size 16 from a font baked at 32
            // is drawn at 0.5.
            const float scale = item.textSize / _font->PixelHeight();
            const glm::vec2 size(_font->Width(item.text->text) * scale, _font->LineHeight() * scale);
            _canvas.Text(Align(item.text->alignment, r, size), item.text->text, Rgba(item.text->color), scale);
        }
    }
    _canvas.SetClip(std::nullopt);
}

void DrawSystem::MeasureFrameRate() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first frame, which starts the window; without this the first span would count
    // from the counter's own origin.
    if (_windowStart == 0) _windowStart = now;
    ++_framesInWindow;
    const double seconds = double(now - _windowStart) / double(SDL_GetPerformanceFrequency());
    if (seconds >= 0.5) {
        // Thirty frames in half a second give 60. The figure then stands until the next window
        // closes, which keeps it readable.
        _fps = float(_framesInWindow / seconds);
        _framesInWindow = 0;
        _windowStart = now;
    }
}

void DrawSystem::DrawOverlay(engine::Host& host, glm::ivec2 screen) {
    const float k = kOverlayTextHeight / _font->PixelHeight();
    const float line = _font->LineHeight() * k;
    auto width = [&](const char* t) { return _font->Width(t) * k; };
    auto say = [&](glm::vec2 at, const char* t, glm::vec4 color) { _canvas.Text(at, t, color, k); };
    char text[160];

    // The game's own HUD shows the calendar where it has one; the corner line is for scenes
    // without it.
    if (host.FindComponent<Sim::SurvivalHud>()) {
        // An empty text means no corner line; the test below then skips its panel too.
        text[0] = 0;
    } else if (const platform::SkyRenderer* sky = platform::SkyRenderer::Current(host)) {
        // The time of day is a fraction of a day: 0.75 gives minute 1080, shown as 18:00. The
        // clamp keeps a value of 1 at 23:59 instead of 24:00.
        const int minutes = std::clamp(int(sky->TimeOfDay() * 24 * 60), 0, 24 * 60 - 1);
        std::snprintf(text, sizeof text, "Day %d  %02d:%02d", int(std::floor(sky->SkyTime())) + 1, minutes / 60,
                      minutes % 60);
    } else {
        const double t = host.GetTime().timeSinceLevelLoad;
        std::snprintf(text, sizeof text, "%s  %d:%02d", host.GetSceneName().c_str(), int(t) / 60, int(t) % 60);
    }
    if (text[0]) {
        _canvas.Fill({{8, 8}, {24 + width(text), 16 + line}}, kPanel);
        say({16, 12}, text, kText);
    }

    // The scene has been rendered by now, so the counts belong to this very frame.
    if (_overlays.frameRate) {
        const RenderStats& s = _renderer.Stats();
        std::snprintf(text, sizeof text, "%.0f fps  %zu of %zu drawn  %zu batches", double(_fps), s.drawn, s.items,
                      s.batches);
        // Measured first because the panel hangs from the right edge: on a screen 1280 wide, a
        // text of 200 has its panel from 1056 to 1272 and starts at 1064.
        const float w = width(text);
        _canvas.Fill({{float(screen.x) - w - 24, 8}, {float(screen.x) - 8, 16 + line}}, kPanel);
        say({float(screen.x) - w - 16, 12}, text, kText);
    }

    if (_overlays.help) {
        const float rows = float(std::size(kControls));
        const glm::vec2 at(16, 24 + line * 1.5f);
        // The title takes 1.3 lines and each row one, so 1.5 leaves a fifth of a line below the
        // last row.
        _canvas.Fill({at - glm::vec2(8), at + glm::vec2(360, line * (rows + 1.5f))}, kPanel);
        say(at, "Controls", kText);
        for (std::size_t i = 0; i < std::size(kControls); ++i) {
            const glm::vec2 row = at + glm::vec2(0, line * (1.3f + float(i)));
            say(row, kControls[i][0], kDim);
            say(row + glm::vec2(200, 0), kControls[i][1], kText);
        }
    } else {
        _canvas.Fill({{8, float(screen.y) - line - 16}, {24 + width("H: controls"), float(screen.y) - 8}}, kPanel);
        say({16, float(screen.y) - line - 12}, "H: controls", kDim);
    }
}

}  // namespace app
