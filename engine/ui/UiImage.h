#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Declaration.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// A picture, or a plain colour when no picture is named, filling its object's rectangle.
// Disabled, it is neither drawn nor in the pointer's way; its object and children stay as
// they are (a panel whose visibility is its background's flag). `picture` names an image
// of the game's data, words joined by "/" ("icons/axe"): the frontend turns it into a file
// path, so anything else is dropped (one log line for scene data) and draws as the colour.
class UiImage : public Component {
    HOMESTEAD_COMPONENT(UiImage)
public:
    static void Declare(Declaration<UiImage>& d);

    bool enabled = true;
    std::string picture;
    Color color = Color::White();
    // False for decoration that presses should go through (a vignette over the screen).
    bool blocksPointer = true;

    // The picture to draw: `picture`, or "" when it is no picture name.
    std::string_view PictureToDraw() const;
    bool IsDrawn() const;
    void OnCreate() override;
    ScreenRect GetScreenRect() const;
};

}  // namespace engine
