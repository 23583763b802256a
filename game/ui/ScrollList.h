#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// A window onto a list longer than its panel: on an object with a rectangle (and a mask, so
// what is scrolled out does not show), it moves `content`, a list laid out by a StackLayout,
// up and down within it. The wheel ("Scroll") over the window scrolls it a step a notch; a
// drag with the primary button or a finger that went down on it drags the list along. The
// list never scrolls past its ends, and a list that fits stands at its top. The optional
// `bar` is the scroll bar's thumb: as long against the window as the window is against the
// list, where the window shows it, and hidden while everything fits.
class ScrollList : public engine::Component {
    HOMESTEAD_COMPONENT(ScrollList)
public:
    static void Declare(engine::Declaration<ScrollList>& d);

    engine::ObjectRef content;
    engine::ObjectRef bar;  // optional
    float step = 48;        // canvas units a notch of the wheel

    // Canvas units the list is scrolled by: 0 at its top.
    float Offset() const { return _offset; }
    float MostOffset() const;
    void ScrollTo(float offset);

    void OnAfterFrame() override;

private:
    void Steer();
    void Place();

    float _offset = 0;
    bool _dragging = false;
    float _dragFromY = 0, _dragFromOffset = 0;
};

}  // namespace Sim
