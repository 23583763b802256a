#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"

namespace engine {

class UiImage;

// A pressable area: its object's rectangle. A press runs the bindings of `onPress` (scene
// data, in order), then the listeners code added, in order. A button that is not
// interactable takes no presses and shows its disabled look; it still covers what lies
// beneath it. Looks tint the image on the button's own object and may swap its picture.
class UiButton : public Component {
    HOMESTEAD_COMPONENT(UiButton)
public:
    static void Declare(Declaration<UiButton>& d);

    enum class Look { Normal, Pressed, Disabled };

    bool interactable = true;
    std::vector<Binding> onPress;
    std::string pressSound = "button";  // a sound by name; empty: silent
    Color normalTint = Color::White();
    Color pressedTint{0.75f, 0.75f, 0.75f, 1};
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.5f};
    std::string pressedPicture;   // empty: the image's own picture
    std::string disabledPicture;  // empty: the image's own picture

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    // Drops the listeners added by code; the scene's bindings stay.
    void RemoveAllListeners() { _listeners.clear(); }
    // Runs every binding and listener, when interactable. Each runs on its own: one that
    // fails (its target gone) gives a log line and the others still run.
    void Press();

    Look CurrentLook() const;
    Color Tint() const;
    // The picture an image on this button shows now ("" for no picture name).
    std::string_view PictureFor(const UiImage& image) const;

    // Set by the interface while the pointer that pressed this button stays down.
    void SetHeld(bool held) { _held = held; }

private:
    std::vector<std::function<void()>> _listeners;
    bool _held = false;
};

}  // namespace engine
