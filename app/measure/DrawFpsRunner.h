#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

struct DrawFpsOptions {
    std::vector<int> sides{256, 1024};  // map sizes to measure, one after the other
    int settleFrames = 120;             // played first and not counted: start-up and first uploads
    int frames = 240;                   // measured
    glm::ivec2 windowSize{1280, 720};
    std::filesystem::path assetsDir;
    std::filesystem::path scratchDir;  // scratch assets and data directories go here
    std::optional<std::filesystem::path> font;
    std::optional<std::filesystem::path> pictures;  // a folder: the frame after the measured ones as PNG
    // After the measured frames, this much game time more (0: none), played at timeScale game
    // seconds per 60 Hz frame of play, for the worst frame over a long run.
    double gameSeconds = 0;
    float timeScale = 1;
};

// Plays the world scene, as a returning player starts it, in a real window (not offscreen: the swap to a display is part of the
// cost) once per map size, on the fixed 60 Hz game clock so every run shows the same frames,
// and prints frames per second of real time with the medians of the frame's parts. The swap
// does not wait for the display. With gameSeconds it then plays on and prints the worst frame
// with its parts. Returns 0, 1 when no window opens, 2 when the world cannot start.
int RunDrawFps(const DrawFpsOptions& options, std::ostream& out);

}  // namespace app
