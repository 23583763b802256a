// homestead-draw-fps: frames per second of the world scene in a window, at each map size
// asked for. Needs a display (scripts/draw-fps starts one under Xvfb).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/measure/DrawFpsRunner.h"

#ifndef HOMESTEAD_ASSETS_DIR
// Used when the build defines no path; being relative, it is looked up from the directory the tool
// is started in.
#define HOMESTEAD_ASSETS_DIR "assets"
#endif

namespace {
const char* kUsage =
    "Usage: homestead-draw-fps [options]\n"
    "  --side N        map side to measure; repeat for several (default 256, then 1024)\n"
    "  --settle N      frames played before measuring (default 120)\n"
    "  --frames N      frames measured (default 240)\n"
    "  --size WxH      window size (default 1280x720)\n"
    "  --assets DIR    the game's data (default: the assets/ it was built with)\n"
    "  --scratch DIR   where the scratch assets and data go (default: the temporary folder)\n"
    "  --font FILE     TrueType font for the game's text\n"
    "  --pictures DIR  write the frame after the measured ones as DIR/draw-fps-SIDE.png\n"
    "  --game-seconds S  then play S seconds of game time more and print the worst frame\n"
    "  --time-scale X  game seconds per frame's 1/60 s of play in that run (default 1, at most 100)\n";

// Accepts only a whole decimal number within low and high, both included. from_chars stops at the
// first character it can't use, so "12a" leaves p short of the end and fails, as does an empty
// text. A number outside the range is still stored in out, so callers must check the result before
// using it.
bool Number(const std::string& text, int& out, int low, int high) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= low && out <= high;
}
}  // namespace

// Returns 0 for help, 2 for a bad command line and otherwise the run's own result. Every option is
// parsed before the measuring starts.
int main(int argc, char** argv) {
    app::DrawFpsOptions o;
    o.assetsDir = HOMESTEAD_ASSETS_DIR;
    // The process id gives runs going on at the same time separate scratch directories.
    o.scratchDir = std::filesystem::temp_directory_path() / ("homestead-draw-fps-" + std::to_string(::getpid()));
    std::vector<int> sides;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Checked before the name is looked at, so an unknown option in last place is reported as
        // needing a value.
        if (i + 1 >= argc) {
            std::cerr << "homestead-draw-fps: " << a << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string v = argv[++i];
        int n = 0;
        bool ok = true;
        if (a == "--side") {
            ok = Number(v, n, 2, 4096);
            // A rejected number is added too, but the check of ok below returns before the list is
            // used.
            sides.push_back(n);
        } else if (a == "--settle") ok = Number(v, o.settleFrames, 0, 100000);
        else if (a == "--frames") ok = Number(v, o.frames, 1, 100000);
        else if (a == "--size") {
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which Number refuses.
            const auto x = v.find('x');
            ok = x != std::string::npos && Number(v.substr(0, x), o.windowSize.x, 16, 8192) &&
                 Number(v.substr(x + 1), o.windowSize.y, 16, 8192);
        } else if (a == "--assets") o.assetsDir = v;
        else if (a == "--scratch") o.scratchDir = v;
        else if (a == "--font") o.font = v;
        else if (a == "--pictures") o.pictures = v;
        else if (a == "--game-seconds") {
            ok = Number(v, n, 1, 100000);
            o.gameSeconds = n;
        } else if (a == "--time-scale") {
            ok = Number(v, n, 1, 100);
            o.timeScale = float(n);
        }
        else {
            std::cerr << "homestead-draw-fps: unknown option \"" << a << "\"\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "homestead-draw-fps: bad value \"" << v << "\" for " << a << "\n";
            return 2;
        }
    }
    // Sides given on the command line replace the default list; they don't add to it.
    if (!sides.empty()) o.sides = sides;
    const int rc = app::RunDrawFps(o, std::cout);
    std::error_code ec;
    std::filesystem::remove_all(o.scratchDir, ec);
    return rc;
}
