#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : std::uint8_t {
    Space, Escape, Enter, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Up, Down, Left, Right,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// A finger on a touch screen, or a two-finger gesture, as an input script gives it: the
// frontend's touch layer turns these into the axes and keys game code reads. `at` is a
// fraction of the screen from its top-left corner, as touch screens report it.
struct TouchEvent {
    enum class Phase : std::uint8_t { Down, Move, Up, Pinch };
    Phase phase = Phase::Down;
    std::int64_t finger = 0;
    glm::vec2 at{0, 0};
    float distance = 0, twist = 0;  // a pinch's change of spread (fraction of the screen) and turn (radians)
};

// The touch-input layer as game code reads it: virtual axes, keys, a pointer with buttons.
// Fed by the frontend (keyboard, mouse, touch, gamepad) or by a replayed input script.
// "Down" states last for the frame after they were fed.
class Input {
public:
    static constexpr int kButtons = 3;

    // Virtual axes, "Horizontal" and "Vertical", in [-1, 1]; 0 for an axis never set.
    float GetAxis(std::string_view name) const;
    // Every axis any source has set, for code that must keep them all (a recording).
    template <class Visit>
    void ForEachAxis(Visit&& visit) const {
        for (const auto& [name, value] : _axes) visit(std::string_view(name), value);
    }
    bool GetKey(Key key) const { return _held[std::size_t(key)]; }
    bool GetKeyDown(Key key) const { return _down[std::size_t(key)]; }
    // Screen pixels, (0, 0) the bottom-left corner, y growing upwards (as the camera takes them).
    glm::vec2 PointerPosition() const { return _pointer; }
    bool GetPointerButton(int button) const { return Valid(button) && _buttonsHeld[button]; }
    bool GetPointerButtonDown(int button) const { return Valid(button) && _buttonsDown[button]; }

    // Whether the pointer is over the interface, or a press of this frame went to it. Game
    // code that acts on presses in the world (build mode) asks this first, so a press on a
    // button never also reaches the ground behind it. The interface layer answers through the
    // test it installs, at the pointer's position now; without one nothing is over it.
    bool PointerOverInterface() const { return _pointerConsumed || (_interfaceTest && _interfaceTest(_pointer)); }
    void SetInterfaceTest(std::function<bool(glm::vec2)> test) { _interfaceTest = std::move(test); }
    // The middle of the control the interface shows a text on, where a finger would press it
    // now (a script that presses what it reads, as a player looks for the apples in the bag);
    // nothing when no control a press can reach shows it. The interface installs the finder.
    // With `within`, only a control below an object of that name (a window's own buttons).
    std::optional<glm::vec2> FindText(std::string_view text, std::string_view within = {}) const {
        return _textFinder ? _textFinder(text, within) : std::nullopt;
    }
    void SetTextFinder(std::function<std::optional<glm::vec2>(std::string_view, std::string_view)> finder) {
        _textFinder = std::move(finder);
    }
    // The interface took this frame's press; holds until the end of the frame, even when the
    // press closed the window that was under the pointer.
    void ConsumePointer() { _pointerConsumed = true; }
    // Code that acted on a key that went down takes it for the rest of the frame, so one press
    // of Escape does one thing (cancels the build, or else opens the pause menu).
    void ConsumeKey(Key key) { _down[std::size_t(key)] = false; }

    // Feeding.
    void SetAxis(std::string_view name, float value);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetPointer(glm::vec2 position) { _pointer = position; }
    void PressButton(int button);
    void ReleaseButton(int button);
    // After the frame: what went down has been seen.
    void EndFrame();

    // Touches waiting for the touch layer; more than kMaximumTouches between two takes are
    // dropped (a script cannot make a frame's work unbounded).
    static constexpr std::size_t kMaximumTouches = 64;
    void AddTouch(const TouchEvent& touch) {
        if (_touches.size() < kMaximumTouches) _touches.push_back(touch);
    }
    std::vector<TouchEvent> TakeTouches() { return std::exchange(_touches, {}); }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    // Looked up by a view of the name, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, float, NameHash, std::equal_to<>> _axes;
    std::bitset<std::size_t(Key::Count)> _held, _down;
    glm::vec2 _pointer{0, 0};
    std::array<bool, kButtons> _buttonsHeld{}, _buttonsDown{};
    std::function<bool(glm::vec2)> _interfaceTest;
    std::function<std::optional<glm::vec2>(std::string_view, std::string_view)> _textFinder;
    bool _pointerConsumed = false;
    std::vector<TouchEvent> _touches;
};

}  // namespace engine
