#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/data/Json.h"
#include "engine/input/InputScript.h"

namespace engine {

// A recorded session: what a run needs to do again what the player did. The file:
//   {"homesteadReplay": 1, "seed": 1, "scene": "World", "screen": [1280, 720],
//    "frames": [[0.016666668, 600], ...], "files": {"settings.txt": "...", "saves/Save.json": "..."},
//    "events": [...]}
// "files" is the data directory as the session found it (texts by relative path), "frames"
// the length of every frame, "events" the input in the input script's format. A session on
// the touch controls adds "touchLayout": [[frame, pixels], ...], from which frame on (1 the
// first) the interface took its touch layout for controls of that many pixels (0: the desktop
// layout), so that a finger's press lands on what it pressed; without it, the desktop layout.
struct Replay {
    static constexpr int kVersion = 1;

    std::uint64_t seed = 1;
    std::string scene;
    glm::ivec2 screen{1280, 720};
    std::vector<float> frameTimes;
    std::map<std::string, std::string> files;
    std::vector<std::pair<std::uint64_t, float>> touchLayout;  // by frame
    InputScript script;

    // Nothing, with error saying what is wrong, for a file of another version or a damaged one.
    static std::optional<Replay> Parse(const Json& j, std::string& error);
    // A relative path inside the data directory: plain names joined by '/', no "." or "..".
    static bool IsDataPath(std::string_view path);
};

}  // namespace engine
