#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/System.h"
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
};

// The interface as a whole: the screen size it lays out for, the pointer's way into it and
// the list of what to draw. Draw order is scene order, parents before their children,
// later on top. A press of the primary pointer button goes to the top-most widget under
// the pointer that is drawn and takes presses (an enabled image or a button); the press
// belongs to the nearest button on it or its ancestors, when interactable, and never to
// the world behind it.
class UiSystem : public System {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1280, 720};

    explicit UiSystem(Host& host) : _host(host) {}

    // The frontend tells the size of the screen or window in pixels.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 ScreenSize() const { return _screenSize; }
    // The host's interface screen size, or the default one for a host without an interface.
    static glm::vec2 ScreenSizeOf(const Host& host);

    // The top-most object under a screen point that takes the pointer, or null.
    GameObject* WidgetAt(glm::vec2 point) const;
    bool IsOverInterface(glm::vec2 point) const { return WidgetAt(point) != nullptr; }
    // Everything to draw this frame, in draw order.
    void Collect(std::vector<UiDrawItem>& out) const;

    void Frame(Host& host, float deltaTime) override;
    void SceneUnloaded(Host& host) override;

private:
    void ReleaseHeld();

    Host& _host;
    glm::vec2 _screenSize = kDefaultScreenSize;
    ObjectRef _held;  // the button being pressed while the pointer stays down
};

}  // namespace engine
