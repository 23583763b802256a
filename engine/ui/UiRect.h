#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Declaration.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class UiTouchLayout;

// The rectangle of an interface object, laid out inside the rectangle of its nearest
// ancestor that has one (a canvas spans the screen; without any, the screen itself).
// Fractions of the parent, (0, 0) its bottom-left corner and (1, 1) its top-right:
// - `anchorMin`, `anchorMax`: the part of the parent the rectangle is tied to. Equal anchors
//   tie it to a point (a fixed-size button in a corner); apart, it stretches with the parent.
// - `size`: canvas units added to the anchored span (with equal anchors, the whole size).
// - `pivot`: the point of the rectangle itself, as fractions of it, that `position` places:
//   `position` is the pivot's offset, in canvas units, from the same fraction of the span.
class UiRect : public Component {
    HOMESTEAD_COMPONENT(UiRect)
public:
    static void Declare(Declaration<UiRect>& d);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100, 100};
    glm::vec2 position{0, 0};

    // The size it is laid out with now, in its parent's units: `size`, or its touch layout's.
    glm::vec2 LaidOutSize() const;
    // This rectangle on the screen now.
    ScreenRect GetScreenRect() const;

    // Layout of any object: a canvas spans the screen, a rectangle is placed in its parent's
    // placement, anything else is not placed.
    static UiPlacement Place(const GameObject& object, const UiPlacement& parent, glm::vec2 screen);
    // The placement the object's own rectangle is laid out in, found through its ancestors.
    static UiPlacement ParentPlacement(const GameObject& object, glm::vec2 screen);
    // Place(object, ParentPlacement(object)).
    static UiPlacement PlacementOf(const GameObject& object);

private:
    // With the touch layout's changes, when the game is played by touch.
    UiPlacement PlaceWithin(const UiPlacement& parent) const;
    static float Grow(const UiTouchLayout* touch);
    ScreenRect PlaceIn(const UiPlacement& parent, glm::vec2 ownSize, glm::vec2 ownPosition) const;
};

}  // namespace engine
