#include "app/input/TouchControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace app {

void TouchControls::Layout(glm::ivec2 screen) {
    const float unit = std::max(40.0f, float(std::min(screen.x, screen.y)) * 0.12f);
    _stickRadius = unit * 1.1f;
    _stickCentre = {unit * 1.6f, float(screen.y) - unit * 1.6f};
    // Buttons two to a row, from the bottom right up.
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        const float col = float(i % 2), row = float(i / 2);
        const glm::vec2 max(float(screen.x) - unit * 0.3f - col * unit * 1.15f, float(screen.y) - unit * 0.3f - row * unit * 1.15f);
        _buttons[i] = {max - glm::vec2(unit), max};
    }
}

bool TouchControls::FingerDown(std::int64_t finger, glm::vec2 at, engine::Input& input) {
    _visible = true;
    if (!_stickFinger && glm::distance(at, _stickCentre) <= _stickRadius * 1.3f) {
        _stickFinger = finger;
        FingerMoved(finger, at);
        return true;
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (!_buttonFingers[i] && _buttons[i].Contains(at)) {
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
    if (!_visible) return;
    const glm::vec2 r(_stickRadius);
    canvas.Fill({_stickCentre - r, _stickCentre + r}, {1, 1, 1, 0.18f});
    const glm::vec2 knob = _stickCentre + glm::vec2(_stick.x, -_stick.y) * _stickRadius;
    canvas.Fill({knob - r * 0.4f, knob + r * 0.4f}, {1, 1, 1, 0.45f});
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        const Rect& b = _buttons[i];
        canvas.Fill(b, _buttonFingers[i] ? glm::vec4(1, 1, 1, 0.5f) : glm::vec4(1, 1, 1, 0.22f));
        const float k = 20 / canvas.GetFont().PixelHeight();
        const float w = canvas.GetFont().Width(kButtons[i].label) * k;
        canvas.Text({(b.min.x + b.max.x - w) * 0.5f, (b.min.y + b.max.y - canvas.GetFont().LineHeight() * k) * 0.5f},
                    kButtons[i].label, {1, 1, 1, 0.9f}, k);
    }
}

}  // namespace app
