#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/data/Json.h"
#include "engine/input/Input.h"

namespace engine {

// A scripted input source for the headless runner and the tests. Times are seconds of play
// since the host started, pauses included (a script can resume a paused game):
//   {"events": [{"at": 1.0, "key": "F1"},
//               {"from": 1.0, "to": 2.0, "key": "Q"},
//               {"from": 0.5, "to": 1.5, "axis": "Vertical", "value": 1.0},
//               {"at": 2.0, "pointer": [640, 360], "button": 1},
//               {"from": 3.0, "to": 3.5, "pointer": [100, 200], "hold": 0},
//               {"at": 4.0, "pointer": [320, 200]},
//               {"at": 4.5, "pointer": [320, 200], "press": 0},
//               {"at": 4.9, "pointer": [330, 210], "release": 0},
//               {"from": 5.0, "to": 8.0, "steer": "Player", "toward": [128, 131], "within": 40}]}
// A key at a time goes down and up in that frame; over a span it goes down at the start and
// is held until the end (the camera turns while Q is held). A pointer without a button only moves it; "press" and "release" are the two halves of a
// click, as a recording writes them. A steer drives the "Horizontal" and "Vertical" axes
// (world x and z) each frame towards the point from where the named object stands then, so a
// long script can bring a character back to a known spot whatever pushed it aside; with
// "within" only while the object is at most that far from the point (not in another place of
// the world, where a trip the script counted on did not take it).
// A tap presses, with the primary button for one frame, the control the interface shows a
// text on, wherever it stands then, and does nothing when none shows it:
//               {"at": 4.6, "tap": "Apple"}, {"at": 4.8, "tap": "Eat", "in": "ItemActions"},
// ("in": only a control below the object of that name, as a window's own buttons).
// Touches go to the touch layer (the on-screen stick and buttons), at fractions of the
// screen from its top left, as a touch screen reports them:
//               {"at": 5.0, "finger": 1, "down": [0.1, 0.6]},
//               {"at": 5.1, "finger": 1, "move": [0.1, 0.4]},
//               {"at": 6.0, "finger": 1, "up": [0.1, 0.4]},
//               {"at": 6.5, "pinch": 0.1, "twist": 0.0}
struct InputEvent {
    enum class Kind { Key, HeldKey, Axis, Click, Hold, Move, Press, Release, Steer, Touch, Tap };
    Kind kind;
    double from = 0, to = 0;  // a key or a click happens at `from`
    Key key = Key::Space;
    std::string axis;  // an axis's name, the object a steer moves, or the text a tap presses
    std::string scope;  // the object a tap's control must lie below; "" for anywhere
    float value = 0;
    glm::vec2 pointer{0, 0};  // or the point (x, z) a steer heads for
    float within = 0;         // a steer's reach; 0 for any distance
    int button = 0;
    TouchEvent touch{};
};

struct InputScript {
    std::vector<InputEvent> events;

    // Far above any script a test or a bug report needs; a longer one is refused.
    static constexpr std::size_t kMaximumEvents = 100000;
    static constexpr std::size_t kMaximumAxisName = 64;
    // Returns the script, or nothing with error naming the event and what is wrong.
    static std::optional<InputScript> Parse(const Json& j, std::string& error);
};

}  // namespace engine
