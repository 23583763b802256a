#include "app/input/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>
#include <glm/common.hpp>
#include <SDL2/SDL_touch.h>

#include "app/input/SceneButtons.h"
#include "engine/scene/Host.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
constexpr float kStickDeadZone = 0.2f;

float StickValue(Sint16 raw) {
    const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0;
    // Rescaled so the stick still starts from 0 just past the dead zone.
    return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

// The strongest of the sources wins, so a resting stick does not cancel a held key.
float Strongest(std::initializer_list<float> values) {
    float best = 0;
    for (float v : values)
        if (std::abs(v) > std::abs(best)) best = v;
    return std::clamp(best, -1.0f, 1.0f);
}
}  // namespace

InputMapper::~InputMapper() {
    for (auto* pad : _gamepads) SDL_GameControllerClose(pad);
}

std::optional<engine::Key> InputMapper::KeyFromScancode(SDL_Scancode code) {
    using engine::Key;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_0) return Key::Num0;
    switch (code) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button steps back as Escape does
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        default: return std::nullopt;
    }
}

std::optional<engine::Key> InputMapper::KeyFromGamepadButton(int button) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_START: return Key::F1;
        case SDL_CONTROLLER_BUTTON_X: return Key::C;
        case SDL_CONTROLLER_BUTTON_Y: return Key::I;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::F;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
        default: return std::nullopt;
    }
}

namespace {
// A pinch across a tenth of the screen is one notch of the wheel; a twist of a radian is
// a full turn step.
constexpr float kPinchZoom = 10.0f;
constexpr float kTwistTurn = 1.0f;
}  // namespace

void InputMapper::Handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawable) {
    const glm::vec2 density = glm::vec2(drawable) / glm::max(glm::vec2(windowSize), glm::vec2(1));
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) Key(e.key.keysym.scancode, true);
            break;
        case SDL_KEYUP: Key(e.key.keysym.scancode, false); break;
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events; the finger events handle those.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                _input.SetPointer(ToPointer(glm::vec2(e.motion.x, e.motion.y) * density, drawable));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            _input.SetPointer(ToPointer(glm::vec2(e.button.x, e.button.y) * density, drawable));
            if (e.type == SDL_MOUSEBUTTONDOWN) _input.PressButton(button);
            else _input.ReleaseButton(button);
            break;
        }
        // A notch of the wheel towards the screen, or fingers spreading, bring the camera nearer;
        // a twist of two fingers turns it.
        case SDL_MOUSEWHEEL:
            _zoom += float(e.wheel.y);
            _scroll += float(e.wheel.y);
            break;
        case SDL_MULTIGESTURE:
            // A driver's garbage (not a number) must not reach the camera.
            if (std::isfinite(e.mgesture.dDist)) _zoom += e.mgesture.dDist * kPinchZoom;
            if (std::isfinite(e.mgesture.dTheta)) _turn -= e.mgesture.dTheta * kTwistTurn;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e.tfinger, drawable); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (auto* pad = SDL_GameControllerOpen(e.cdevice.which)) _gamepads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(_gamepads, [&](_SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            _gamepadStick = glm::vec2(0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _gamepadStick.x = StickValue(e.caxis.value);
            // The stick's y grows downwards; "Vertical" grows forwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _gamepadStick.y = -StickValue(e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = KeyFromGamepadButton(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) _input.PressKey(*key);
                else _input.ReleaseKey(*key);
            }
            break;
        default: break;
    }
}

void InputMapper::Key(SDL_Scancode code, bool down) {
    switch (code) {
        case SDL_SCANCODE_RIGHT: _right = down; break;
        case SDL_SCANCODE_LEFT: _left = down; break;
        case SDL_SCANCODE_UP: _up = down; break;
        case SDL_SCANCODE_DOWN: _down = down; break;
        default: break;
    }
    auto key = KeyFromScancode(code);
    // While the settings screen waits for a key it sees the key itself.
    if (key && _bindings && !_bindings->Capturing()) key = _bindings->Translate(*key);
    if (!key) return;
    // The movement actions, wherever the player put them.
    if (*key == engine::Key::D) _right = down;
    if (*key == engine::Key::A) _left = down;
    if (*key == engine::Key::W) _up = down;
    if (*key == engine::Key::S) _down = down;
    if (down) _input.PressKey(*key);
    else _input.ReleaseKey(*key);
}

void InputMapper::Finger(const SDL_TouchFingerEvent& f, glm::ivec2 drawable) {
    // A touch that starts off the screen (a driver's stray report) is none of ours; one that
    // slides off it stays at the edge.
    const bool onScreen = f.x >= 0 && f.x <= 1 && f.y >= 0 && f.y <= 1;
    if (f.type == SDL_FINGERDOWN && !onScreen) return;
    const glm::vec2 at(std::clamp(f.x, 0.0f, 1.0f) * float(drawable.x), std::clamp(f.y, 0.0f, 1.0f) * float(drawable.y));
    const std::int64_t id = f.fingerId;
    if (f.type == SDL_FINGERDOWN) {
        if (_touch.FingerDown(id, at, _input)) return;
        if (_pointerFinger) return;  // one finger steers the pointer at a time
        _pointerFinger = id;
        _input.SetPointer(ToPointer(at, drawable));
        _input.PressButton(0);
    } else if (f.type == SDL_FINGERMOTION) {
        _touch.FingerMoved(id, at);
        if (_pointerFinger == id) _input.SetPointer(ToPointer(at, drawable));
    } else {
        if (_touch.FingerUp(id, _input)) return;
        if (_pointerFinger != id) return;
        _pointerFinger.reset();
        _input.SetPointer(ToPointer(at, drawable));
        _input.ReleaseButton(0);
    }
}

void InputMapper::FeedScriptedTouches(glm::ivec2 drawable) {
    for (const engine::TouchEvent& t : _input.TakeTouches()) {
        SDL_Event e{};
        if (t.phase == engine::TouchEvent::Phase::Pinch) {
            e.type = SDL_MULTIGESTURE;
            e.mgesture.dDist = t.distance;
            e.mgesture.dTheta = t.twist;
            e.mgesture.numFingers = 2;
        } else {
            e.type = t.phase == engine::TouchEvent::Phase::Down   ? SDL_FINGERDOWN
                     : t.phase == engine::TouchEvent::Phase::Move ? SDL_FINGERMOTION
                                                                  : SDL_FINGERUP;
            e.tfinger.type = e.type;
            e.tfinger.fingerId = t.finger;
            e.tfinger.x = t.at.x;
            e.tfinger.y = t.at.y;
        }
        Handle(e, drawable, drawable);
    }
}

void InputMapper::StepAsideFor(const engine::Host& host, glm::ivec2 drawable) {
    if (host.GetSceneName() != _scene) {
        _scene = host.GetSceneName();
        _touch.Offer(ButtonsTheSceneAnswers(host));
    }
    const auto* ui = host.FindSystem<engine::UiSystem>();
    const std::vector<engine::ScreenRect> taken = ui ? ui->PointerAreas() : std::vector<engine::ScreenRect>{};
    _touch.StepAside(
        [&](const Rect& r) {
            // The interface counts from the bottom left, the touch layer from the top left.
            const engine::ScreenRect control{{r.min.x, float(drawable.y) - r.max.y}, r.max - r.min};
            return std::any_of(taken.begin(), taken.end(), [&](const engine::ScreenRect& a) { return Meet(a, control); });
        },
        _input);
}

glm::vec2 InputMapper::ToPointer(glm::vec2 p, glm::ivec2 drawable) const { return {p.x, float(drawable.y) - p.y}; }

void InputMapper::UpdateAxes() {
    const float keysX = float(_right) - float(_left), keysY = float(_up) - float(_down);
    _input.SetAxis("Horizontal", Strongest({keysX, _gamepadStick.x, _touch.Stick().x * _touchSensitivity}));
    _input.SetAxis("Vertical", Strongest({keysY, _gamepadStick.y, _touch.Stick().y * _touchSensitivity}));
    // The camera's: what the wheel and the two-finger gestures gave since the last frame.
    _input.SetAxis("CameraZoom", std::clamp(_zoom, -1.0f, 1.0f));
    _input.SetAxis("CameraTurn", std::clamp(_turn, -1.0f, 1.0f));
    // The wheel alone scrolls lists ("Scroll"); the camera leaves it to a list under the pointer.
    _input.SetAxis("Scroll", std::clamp(_scroll, -1.0f, 1.0f));
    _zoom = _turn = _scroll = 0;
}

}  // namespace app
