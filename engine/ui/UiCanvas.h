#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Declaration.h"

namespace engine {

// The root of an interface: its object spans the whole screen, and the rectangles under it
// measure sizes and offsets in canvas units. With a reference size the canvas scales its
// units with the screen, so a layout made for one screen keeps its proportions on a phone
// held either way and on a desktop window. `matchHeight` blends between following the
// width (0) and the height (1); without a reference size a unit is a pixel. Played by touch,
// a canvas with a `touchControlSize` grows until a control of that many units is as large as
// a finger needs (never smaller than it would be otherwise).
class UiCanvas : public Component {
    HOMESTEAD_COMPONENT(UiCanvas)
public:
    static void Declare(Declaration<UiCanvas>& d);

    glm::vec2 referenceSize{0, 0};
    float matchHeight = 0.5f;
    float touchControlSize = 0;  // canvas units of the smallest control of the touch layout

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    // The player's interface scale on top of the screen's (set by the interface each frame).
    void SetInterfaceScale(float scale) { _interfaceScale = scale; }
    // The pixels the smallest control needs under a finger (set each frame; 0 off touch).
    void SetTouchControlPixels(float pixels) { _touchControlPixels = pixels; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    float ScreenScaleFor(glm::vec2 screen) const;

    float _interfaceScale = 1;
    float _touchControlPixels = 0;
};

}  // namespace engine
