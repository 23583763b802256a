#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "app/render/Canvas.h"
#include "engine/input/Input.h"

namespace app {

// The on-screen controls of a touch screen: a stick at the bottom left that feeds the axes
// and buttons at the bottom right (jump, save, crafting, inventory, use). They appear once a
// finger has touched the screen. Positions are screen pixels, origin top left.
class TouchControls {
public:
    struct Button {
        engine::Key key;
        const char* label;
    };
    static constexpr std::array<Button, 5> kButtons{{{engine::Key::Space, "Jump"},
                                                     {engine::Key::F1, "Save"},
                                                     {engine::Key::C, "Craft"},
                                                     {engine::Key::I, "Items"},
                                                     {engine::Key::F, "Use"}}};

    void Layout(glm::ivec2 screen);
    // A finger went down: true when it landed on a control (which then owns it).
    bool FingerDown(std::int64_t finger, glm::vec2 at, engine::Input& input);
    void FingerMoved(std::int64_t finger, glm::vec2 at);
    // True when the finger belonged to a control.
    bool FingerUp(std::int64_t finger, engine::Input& input);

    bool Visible() const { return _visible; }
    glm::vec2 Stick() const { return _stick; }  // x right, y up, length at most 1
    Rect ButtonRect(std::size_t i) const { return _buttons[i]; }
    glm::vec2 StickCentre() const { return _stickCentre; }
    void Draw(Canvas& canvas) const;

private:
    bool _visible = false;
    glm::vec2 _stickCentre{0};
    float _stickRadius = 1;
    std::array<Rect, kButtons.size()> _buttons{};
    std::optional<std::int64_t> _stickFinger;
    std::array<std::optional<std::int64_t>, kButtons.size()> _buttonFingers{};
    glm::vec2 _stick{0};
};

}  // namespace app
