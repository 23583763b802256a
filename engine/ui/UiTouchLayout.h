#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Declaration.h"

namespace engine {

class GameObject;

// How an interface object differs when the game is played by touch (the host's UiSystem
// says when): hidden where the touch layer already offers the same control, a larger size
// where a finger needs more than the mouse did, moved by `offset` canvas units, or grown as
// a whole by `scale` (its size, its position and everything under it). The desktop layout
// is the object's own rectangle, untouched.
class UiTouchLayout : public Component {
    HOMESTEAD_COMPONENT(UiTouchLayout)
public:
    static void Declare(Declaration<UiTouchLayout>& d);

    bool hidden = false;
    glm::vec2 size{0, 0};  // replaces the rectangle's size where not 0
    glm::vec2 offset{0, 0};
    float scale = 1;

    // The object's touch layout when the game is played by touch now, else null.
    static const UiTouchLayout* ActiveOn(const GameObject& object);
};

}  // namespace engine
