#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"

namespace engine {

// A scripted input source for the headless runner and the tests. Times are seconds of game
// time since the script started:
//   {"events": [{"at": 1.0, "key": "F1"},
//               {"from": 0.5, "to": 1.5, "axis": "Vertical", "value": 1.0},
//               {"at": 2.0, "pointer": [640, 360], "button": 1},
//               {"from": 3.0, "to": 3.5, "pointer": [100, 200], "hold": 0}]}
struct InputEvent {
    enum class Kind { Key, Axis, Click, Hold };
    Kind kind;
    double from = 0, to = 0;  // a key or a click happens at `from`
    Key key = Key::Space;
    std::string axis;
    float value = 0;
    glm::vec2 pointer{0, 0};
    int button = 0;
};

struct InputScript {
    std::vector<InputEvent> events;

    // Far above any script a test or a bug report needs; a longer one is refused.
    static constexpr std::size_t kMaximumEvents = 100000;
    static constexpr std::size_t kMaximumAxisName = 64;
    // Returns the script, or nothing with error naming the event and what is wrong.
    static std::optional<InputScript> Parse(const Json& j, std::string& error);
};

// Replays a script into the host's input at the start of every frame. The events are put in
// time order once, as the moments something changes (a key or a click, the start or the end
// of a span), so a frame costs what changes in it, however long the script.
class InputScriptPlayer : public System {
public:
    explicit InputScriptPlayer(InputScript script);
    void BeginFrame(Host& host) override;

private:
    struct Moment {
        double at;
        std::uint32_t event;
        bool start;
    };
    void Start(Input& input, std::uint32_t event, std::vector<std::uint32_t>& changedAxes);
    void End(Input& input, std::uint32_t event, std::vector<std::uint32_t>& changedAxes);

    InputScript _script;
    std::vector<Moment> _moments;  // by time
    std::size_t _next = 0;         // the first moment still to come
    std::vector<std::uint32_t> _axisOf;                   // an axis event's axis number
    std::vector<std::string> _axisNames;
    std::vector<std::set<std::uint32_t>> _activeSpans;    // per axis: its spans covering now
    std::vector<std::uint32_t> _liveAxes;                 // axes with a span covering now
    std::vector<std::pair<std::uint32_t, bool>> _holds;   // holds covering now, and whether pressed
    std::vector<int> _release;  // clicked buttons, let go in the next frame
};

}  // namespace engine
