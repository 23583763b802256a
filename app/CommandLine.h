#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Play, Headless, Screenshot, Help, Version };
    Mode mode = Mode::Play;
    std::string scene = "World";
    double seconds = 10;
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> dump;
    bool quiet = false;     // no per-second lines
    bool realTime = false;  // frames paced by the real clock instead of the fixed one
    std::filesystem::path screenshot;  // --screenshot: the picture to write
    int frames = 60;                   // --screenshot: frames to run before taking it
    std::optional<std::filesystem::path> font;  // text font instead of the system's DejaVu Sans
    std::optional<std::filesystem::path> audioOut;  // --audio-out: mix the sound into this WAV file
    std::optional<std::filesystem::path> record;  // write the session's replay here at the end
    std::optional<std::filesystem::path> replay;  // headless: play this recorded session again
    bool gles = false;   // draw on OpenGL ES 3.0, as a phone does
    bool touch = false;  // the touch controls from the start, as on a touch screen
    std::optional<std::pair<int, int>> size;  // --size: the screenshot's pixels, or the window's
};

// Parses the command line; returns nothing with error set on a bad one.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
