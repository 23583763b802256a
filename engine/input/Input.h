#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : std::uint8_t {
    Space, Escape, Enter, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Up, Down, Left, Right,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// The touch-input layer as game code reads it: virtual axes, keys, a pointer with buttons.
// Fed by the frontend (keyboard, mouse, touch, gamepad) or by a replayed input script.
// "Down" states last for the frame after they were fed.
class Input {
public:
    static constexpr int kButtons = 3;

    // Virtual axes, "Horizontal" and "Vertical", in [-1, 1]; 0 for an axis never set.
    float GetAxis(std::string_view name) const;
    bool GetKey(Key key) const { return _held[std::size_t(key)]; }
    bool GetKeyDown(Key key) const { return _down[std::size_t(key)]; }
    glm::vec2 PointerPosition() const { return _pointer; }
    bool GetPointerButton(int button) const { return Valid(button) && _buttonsHeld[button]; }
    bool GetPointerButtonDown(int button) const { return Valid(button) && _buttonsDown[button]; }

    // Feeding.
    void SetAxis(std::string_view name, float value);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetPointer(glm::vec2 position) { _pointer = position; }
    void PressButton(int button);
    void ReleaseButton(int button);
    // After the frame: what went down has been seen.
    void EndFrame();

private:
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    std::unordered_map<std::string, float> _axes;
    std::bitset<std::size_t(Key::Count)> _held, _down;
    glm::vec2 _pointer{0, 0};
    std::array<bool, kButtons> _buttonsHeld{}, _buttonsDown{};
};

}  // namespace engine
