/*
 * Holds the state of keys, buttons and axes between frames. A press sets a held flag that lasts
 * until release and a down flag that lasts until EndFrame, so EndFrame belongs after everything
 * that reads the frame's input.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
// Must follow the order of Key, since both lookups turn an index into a key or back; the assert
// below checks only the number of names.
constexpr std::string_view kKeyNames[] = {
    "Space", "Escape", "Enter", "Tab",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Up", "Down", "Left", "Right",
};
static_assert(std::size(kKeyNames) == std::size_t(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) { return kKeyNames[std::size_t(key)]; }

float Input::GetAxis(std::string_view name) const {
    const auto it = _axes.find(name);
    return it == _axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) {
    const float v = value != value ? 0.0f : std::clamp(value, -1.0f, 1.0f);  // NaN reads as no input
    if (const auto it = _axes.find(name); it != _axes.end()) it->second = v;
    else _axes.emplace(std::string(name), v);
}

// A repeated press while the key is held is no new down. A press and release within one frame
// still leaves down set until EndFrame.
void Input::PressKey(Key key) {
    if (!_held[std::size_t(key)]) _down[std::size_t(key)] = true;
    _held[std::size_t(key)] = true;
}

void Input::ReleaseKey(Key key) { _held[std::size_t(key)] = false; }

void Input::PressButton(int button) {
    if (!Valid(button)) return;
    if (!_buttonsHeld[button]) _buttonsDown[button] = true;
    _buttonsHeld[button] = true;
}

void Input::ReleaseButton(int button) {
    if (Valid(button)) _buttonsHeld[button] = false;
}

void Input::EndFrame() {
    _down.reset();
    _buttonsDown.fill(false);
    _pointerConsumed = false;
}

}  // namespace engine
