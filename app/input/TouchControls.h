#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "app/render/Canvas.h"
#include "engine/input/Input.h"

namespace app {

// The on-screen controls of a touch screen: a stick on the left that feeds the axes, Use and
// Jump under the right thumb with Craft, Bag and Build above them, and Pause in the top-right
// corner. They appear once a
// finger has touched the screen, or from the start on a touch device. Positions are screen
// pixels, origin top left.
class TouchControls {
public:
    struct Button {
        engine::Key key;
        const char* label;
    };
    static constexpr std::array<Button, 6> kButtons{{{engine::Key::F, "Use"},
                                                     {engine::Key::Space, "Jump"},
                                                     {engine::Key::C, "Craft"},
                                                     {engine::Key::I, "Bag"},
                                                     {engine::Key::B, "Build"},
                                                     {engine::Key::Escape, "Pause"}}};
    // The smallest a control may be, so a thumb finds it without looking.
    static constexpr float kMinimumMillimetres = 7;
    // Where the screen's density is not known (offscreen, or a driver that does not say): a
    // phone held sideways is about 68 mm tall (a 6.5-inch screen of 20:9).
    static constexpr float kAssumedHeightMillimetres = 68;
    // Pixels per millimetre of a screen of this height; `reported` is the display's own
    // figure, 0 when it gave none.
    static float PixelsPerMillimetre(glm::ivec2 screen, float reported);

    void Layout(glm::ivec2 screen, float pixelsPerMillimetre = 0);
    // A finger went down: true when it landed on a control (which then owns it).
    bool FingerDown(std::int64_t finger, glm::vec2 at, engine::Input& input);
    void FingerMoved(std::int64_t finger, glm::vec2 at);
    // True when the finger belonged to a control.
    bool FingerUp(std::int64_t finger, engine::Input& input);

    bool Visible() const { return _visible; }
    // While the game stands still (the title, the pause menu and its pages) the interface is
    // all a finger needs: the controls step aside, letting go of whatever they held.
    void Suspend(bool suspended, engine::Input& input);
    bool Suspended() const { return _suspended; }
    // A window open over a control (the bag, crafting, the build menu) has its fingers: the
    // control is not drawn and takes no touch until the window is gone, and one held when the
    // window came lets go. `covered` tells whether the interface takes the pointer anywhere in
    // a rectangle; asked once a frame.
    void StepAside(const std::function<bool(const Rect&)>& covered, engine::Input& input);
    // The buttons the scene has a use for; the others stay aside with it.
    void Offer(const std::array<bool, kButtons.size()>& used) { _used = used; }
    bool StickAside() const { return _stickAside; }
    bool ButtonAside(std::size_t i) const { return _buttonAside[i]; }
    void Show() { _visible = true; }
    glm::vec2 Stick() const { return _stick; }  // x right, y up, length at most 1
    Rect ButtonRect(std::size_t i) const { return _buttons[i]; }
    glm::vec2 StickCentre() const { return _stickCentre; }
    float StickRadius() const { return _stickRadius; }
    void Draw(Canvas& canvas) const;

private:
    // How far from its centre, in radii, the stick takes a finger.
    static constexpr float kStickReach = 1.3f;
    void LetGoOfStick();
    void LetGoOfButton(std::size_t i, engine::Input& input);

    bool _visible = false;
    bool _suspended = false;
    glm::vec2 _stickCentre{0};
    float _stickRadius = 1;
    std::array<Rect, kButtons.size()> _buttons{};
    bool _stickAside = false;
    std::array<bool, kButtons.size()> _buttonAside{};
    std::array<bool, kButtons.size()> _used = [] {
        std::array<bool, kButtons.size()> all{};
        all.fill(true);
        return all;
    }();
    std::optional<std::int64_t> _stickFinger;
    std::array<std::optional<std::int64_t>, kButtons.size()> _buttonFingers{};
    glm::vec2 _stick{0};
};

}  // namespace app
