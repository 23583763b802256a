#pragma once
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "app/input/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/replay/KeyBindings.h"

struct _SDL_GameController;

namespace engine {
class Host;
}

namespace app {

// Turns SDL's events into the engine's input: keys by name, WASD and the arrows as the
// "Horizontal" and "Vertical" axes, the mouse as the pointer with buttons 0 (left), 1 (right)
// and 2 (middle), fingers as the pointer or on the touch controls, and a gamepad's left
// stick and buttons; the wheel and two-finger gestures as the "CameraZoom" and "CameraTurn"
// axes of one frame, and the wheel as "Scroll" too. The pointer is in drawable pixels with the origin at the bottom left.
class InputMapper {
public:
    explicit InputMapper(engine::Input& input) : _input(input) {}
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // windowSize: SDL's window units; drawable: pixels (they differ on high-density screens).
    void Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawable);
    // The touches an input script gave since the last frame, as if the screen had sent them.
    void FeedScriptedTouches(glm::ivec2 drawable);
    // Once per frame, before the host's frame: the axes from every source.
    void UpdateAxes();
    TouchControls& Touch() { return _touch; }
    // Once per frame, before touches are fed: the touch controls step aside for what the
    // interface shows over them (a window), so a finger there reaches the window, and a new
    // scene's buttons for what it answers (ButtonsTheSceneAnswers).
    void StepAsideFor(const engine::Host& host, glm::ivec2 drawable);
    // Keys are translated through the player's bindings (none: as pressed).
    void SetBindings(const engine::KeyBindings* bindings) { _bindings = bindings; }
    // How far the touch stick reaches for a given push: 1 as made, up to 3.
    void SetTouchSensitivity(float sensitivity) { _touchSensitivity = sensitivity; }

    static std::optional<engine::Key> KeyFromScancode(SDL_Scancode code);
    // The key a gamepad button stands for: A jumps, Start saves, X crafts, Y opens the
    // inventory, B and Back are Escape.
    static std::optional<engine::Key> KeyFromGamepadButton(int button);

private:
    void Key(SDL_Scancode code, bool down);
    void Finger(const SDL_TouchFingerEvent& f, glm::ivec2 drawable);
    glm::vec2 ToPointer(glm::vec2 topLeftPixels, glm::ivec2 drawable) const;

    engine::Input& _input;
    const engine::KeyBindings* _bindings = nullptr;
    float _touchSensitivity = 1;
    TouchControls _touch;
    // Held direction keys: right, left, up, down.
    bool _right = false, _left = false, _up = false, _down = false;
    glm::vec2 _gamepadStick{0};
    float _zoom = 0, _turn = 0;  // camera steering gathered between frames
    float _scroll = 0;           // wheel notches gathered between frames
    std::optional<std::int64_t> _pointerFinger;
    std::string _scene;  // the scene whose buttons the touch layer offers
    std::vector<_SDL_GameController*> _gamepads;
};

}  // namespace app
