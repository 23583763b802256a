/*
 * Places a stick and buttons on the screen, claims fingers for them, and turns those into a stick
 * vector and key presses. Layout comes first, since hit tests, StepAside and Draw all use its
 * rectangles, in pixels from the top left. A claimed finger belongs to its control until it lifts,
 * or until Suspend or StepAside lets go of it. When FingerDown or FingerUp returns false, the
 * finger is the caller's to handle.
 */
#include "app/input/TouchControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace app {

float TouchControls::PixelsPerMillimetre(glm::ivec2 screen, float reported) {
    if (reported > 0) return reported;
    // The shorter side is taken, so turning the screen does not change the estimate.
    return float(std::min(screen.x, screen.y)) / kAssumedHeightMillimetres;
}

void TouchControls::Layout(glm::ivec2 screen, float pixelsPerMillimetre) {
    const glm::vec2 s(screen);
    const float mm = PixelsPerMillimetre(screen, pixelsPerMillimetre);
    // A button is an eighth of the short side, and never under the thumb's minimum.
    const float unit = std::max({kMinimumMillimetres * mm, std::min(s.x, s.y) * 0.125f, 40.0f});
    const float gap = unit * 0.2f;
    // The stick sits over the left third of the screen's height, clear of the bottom row
    // where the interface keeps its hotbar and buttons.
    _stickRadius = unit;
    _stickCentre = {gap * 2 + unit, s.y * 0.64f};
    // Use is the largest, in the right thumb's corner above the interface's bottom row; Jump
    // to its left, Craft and Bag over them, Build over Bag; Pause alone in the top-right corner.
    const float use = unit * 1.3f, bottom = s.y - std::max(0.15f * s.y, unit * 0.9f);
    // With a unit of 135 on a 1920x1080 screen, gap is 27, use is 175.5 and bottom is 1080 - 162 =
    // 918. Use then ends at x = 1866 and Jump at 1866 - 175.5 - 27 = 1663.5.
    const glm::vec2 useMax(s.x - gap * 2, bottom);
    _buttons[0] = {useMax - glm::vec2(use), useMax};
    const glm::vec2 jumpMax(useMax.x - use - gap, bottom);
    _buttons[1] = {jumpMax - glm::vec2(unit), jumpMax};
    const glm::vec2 craftMax(jumpMax.x, bottom - use - gap);
    _buttons[2] = {craftMax - glm::vec2(unit), craftMax};
    const glm::vec2 bagMax(useMax.x, craftMax.y);
    _buttons[3] = {bagMax - glm::vec2(unit), bagMax};
    const glm::vec2 buildMax(useMax.x, bagMax.y - unit - gap);
    _buttons[4] = {buildMax - glm::vec2(unit), buildMax};
    _buttons[5] = {{s.x - gap * 2 - unit, gap * 2}, {s.x - gap * 2, gap * 2 + unit}};
}

void TouchControls::Suspend(bool suspended, engine::Input& input) {
    // Only the change to suspended lets go; the finger's later FingerUp then finds no control and
    // returns false.
    if (suspended && !_suspended) {
        LetGoOfStick();
        for (std::size_t i = 0; i < _buttons.size(); ++i) LetGoOfButton(i, input);
    }
    _suspended = suspended;
}

void TouchControls::StepAside(const std::function<bool(const Rect&)>& covered, engine::Input& input) {
    // The stick claims fingers a little beyond the pad it draws.
    const glm::vec2 reach(_stickRadius * kStickReach);
    _stickAside = covered({_stickCentre - reach, _stickCentre + reach});
    if (_stickAside) LetGoOfStick();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        // A button the scene does not answer stays aside whether or not anything covers it.
        _buttonAside[i] = !_used[i] || covered(_buttons[i]);
        if (_buttonAside[i]) LetGoOfButton(i, input);
    }
}

void TouchControls::LetGoOfStick() {
    _stickFinger.reset();
    _stick = glm::vec2(0);
}

void TouchControls::LetGoOfButton(std::size_t i, engine::Input& input) {
    // StepAside comes here for every button that is aside, each time it runs; without this check
    // it would release a key held on the keyboard.
    if (!_buttonFingers[i]) return;
    _buttonFingers[i].reset();
    input.ReleaseKey(kButtons[i].key);
}

bool TouchControls::FingerDown(std::int64_t finger, glm::vec2 at, engine::Input& input) {
    _visible = true;
    if (_suspended) return false;
    if (!_stickFinger && !_stickAside && glm::distance(at, _stickCentre) <= _stickRadius * kStickReach) {
        _stickFinger = finger;
        // Sets the stick from the first touch, without waiting for a motion. The finger must be
        // stored before this, as FingerMoved ignores all others.
        FingerMoved(finger, at);
        return true;
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (!_buttonFingers[i] && !_buttonAside[i] && _buttons[i].Contains(at)) {
            _buttonFingers[i] = finger;
            input.PressKey(kButtons[i].key);
            return true;
        }
    return false;
}

void TouchControls::FingerMoved(std::int64_t finger, glm::vec2 at) {
    if (_stickFinger != finger) return;
    glm::vec2 d = (at - _stickCentre) / _stickRadius;
    d.y = -d.y;  // screens count down, the axis counts up
    const float length = glm::length(d);
    // Past the pad's edge the direction stays and the length is held at 1: a push of 1.5 radii to
    // the right gives (1, 0), one of half a radius (0.5, 0). A touch at the very centre skips the
    // division by zero.
    _stick = length > 1 ? d / length : d;
}

bool TouchControls::FingerUp(std::int64_t finger, engine::Input& input) {
    if (_stickFinger == finger) {
        _stickFinger.reset();
        _stick = glm::vec2(0);
        return true;
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttonFingers[i] == finger) {
            _buttonFingers[i].reset();
            input.ReleaseKey(kButtons[i].key);
            return true;
        }
    return false;
}

void TouchControls::Draw(Canvas& canvas) const {
    if (!_visible || _suspended) return;
    const glm::vec2 r(_stickRadius);
    if (!_stickAside) {
        canvas.Fill({_stickCentre - r, _stickCentre + r}, {1, 1, 1, 0.18f});
        // The stick's y counts up, so it is flipped back for the screen.
        const glm::vec2 knob = _stickCentre + glm::vec2(_stick.x, -_stick.y) * _stickRadius;
        canvas.Fill({knob - r * 0.4f, knob + r * 0.4f}, {1, 1, 1, 0.45f});
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (_buttonAside[i]) continue;
        const Rect& b = _buttons[i];
        canvas.Fill(b, _buttonFingers[i] ? glm::vec4(1, 1, 1, 0.5f) : glm::vec4(1, 1, 1, 0.22f));
        // Scales the font so the label is 28% of the button's height, but at least 20 pixels: 37.8
        // on a 135 pixel button, 20 rather than 11.2 on a 40 pixel one.
        const float k = std::max(20.0f, (b.max.y - b.min.y) * 0.28f) / canvas.GetFont().PixelHeight();
        const float w = canvas.GetFont().Width(kButtons[i].label) * k;
        canvas.Text({(b.min.x + b.max.x - w) * 0.5f, (b.min.y + b.max.y - canvas.GetFont().LineHeight() * k) * 0.5f},
                    kButtons[i].label, {1, 1, 1, 0.9f}, k);
    }
}

}  // namespace app
