#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/System.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class GameObject;
class UiButton;
class UiImage;
class UiText;

// One thing to draw: an image (a picture, or its colour alone) or a text, already placed.
struct UiDrawItem {
    ScreenRect rect;
    const UiImage* image = nullptr;  // exactly one of image and text is set
    const UiText* text = nullptr;
    Color color;                    // an image's colour with its button's tint
    std::string_view picture;       // an image's picture for its button's look
    float textSize = 0;             // pixels
    bool clipped = false;           // drawn only within clip (a mask above it)
    ScreenRect clip;
};

// The interface as a whole: the pointer's way into it and the list of what to draw, laid
// out for the size of the host's Screen. Draw order is scene order, parents before their children,
// later on top. A press of the primary pointer button goes to the top-most widget under
// the pointer that is drawn and takes presses (an enabled image or a button); the press
// belongs to the nearest button on it or its ancestors, when interactable, and never to
// the world behind it. A mask (UiMask) clips its children for both. An interface lives under a canvas: the system looks only at the
// scene's trees that hold one, so a large world costs the pointer test nothing.
class UiSystem : public System {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1280, 720};
    // The stored setting that sizes every canvas: percent of its own scale, 50 to 200.
    static constexpr const char* kInterfaceScaleKey = "interfaceScale";

    explicit UiSystem(Host& host) : _host(host) {}

    // The size of the host's Screen in pixels; the default one for a host without a Screen.
    static glm::vec2 ScreenSizeOf(const Host& host);

    // The top-most object under a screen point that takes the pointer, or null.
    GameObject* WidgetAt(glm::vec2 point) const;
    bool IsOverInterface(glm::vec2 point) const { return WidgetAt(point) != nullptr; }
    // Where the interface takes the pointer now: the rectangle of each object that does, cut
    // to the masks above it. An open window over the touch layer's controls shows here, and
    // they step aside for it; one walk serves every control.
    std::vector<ScreenRect> PointerAreas() const;
    // The middle of the top-most button that shows this text (on itself or an object below
    // it) and that a press there would reach, with `within` only below an object of that name;
    // nothing when there is none.
    std::optional<glm::vec2> ControlShowing(std::string_view text, std::string_view within = {}) const;
    // Played by touch: the pixels the smallest control needs under a finger, which switches
    // every canvas and UiTouchLayout to the touch layout; 0 (the start) is the desktop layout.
    void SetTouchControlPixels(float pixels) { _touchControlPixels = pixels; }
    float TouchControlPixels() const { return _touchControlPixels; }
    // Everything to draw this frame, in draw order.
    void Collect(std::vector<UiDrawItem>& out) const;

    // Canvases tell the system they are there, from their creation to their destruction.
    void AddCanvas(ObjectRef canvas);
    void RemoveCanvas(const GameObject& canvas);

    void Frame(Host& host, float deltaTime) override;
    void SceneUnloaded(Host& host) override;

private:
    void ApplyInterfaceScale(Host& host);
    void ReleaseHeld();
    // The root objects whose trees hold a canvas, in scene order.
    const std::vector<GameObject*>& InterfaceRoots() const;

    Host& _host;
    float _touchControlPixels = 0;
    ObjectRef _held;  // the button being pressed while the pointer stays down
    std::vector<ObjectRef> _canvases;
    mutable std::vector<GameObject*> _roots;  // scratch of InterfaceRoots
};

}  // namespace engine
