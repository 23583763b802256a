#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/input/InputScript.h"
#include "engine/scene/System.h"

namespace engine {

class Input;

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
    void Steer(Host& host);
    bool AxisLive(const char* axis) const;

    InputScript _script;
    std::vector<Moment> _moments;  // by time
    std::size_t _next = 0;         // the first moment still to come
    std::vector<std::uint32_t> _axisOf;                   // an axis event's axis number
    std::vector<std::string> _axisNames;
    std::vector<std::set<std::uint32_t>> _activeSpans;    // per axis: its spans covering now
    std::vector<std::uint32_t> _liveAxes;                 // axes with a span covering now
    std::vector<std::pair<std::uint32_t, bool>> _holds;   // holds covering now, and whether pressed
    std::vector<int> _release;  // clicked buttons, let go in the next frame
    std::vector<std::uint32_t> _steers;  // steers covering now, in the order they started
    bool _steered = false;               // whether a steer set the axes in the last frame
    std::uint32_t _steerSeen = 0;        // the steer that last saw its object, and where
    glm::vec3 _steerSeenAt{0};
};

}  // namespace engine
