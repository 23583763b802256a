/*
 * Turns the arguments into an Options, starting from its defaults and changing the fields each
 * option stands for. ParseCommandLine walks the list once, ParseNumber and ParseSize check the
 * text of values, and the first bad argument ends the parse with a message in error and no
 * Options. No file or folder is looked at here, so a path or scene name that does not exist
 * passes.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
// Eleven and a half days of game time: far beyond any soak, and a frame count that fits.
constexpr double kMaximumSeconds = 1e6;

// The whole text must be the number: "60" passes, while "", " 60", "+60" and "60x" fail. With
// "60x" out already holds 60 when false comes back, so a caller must not use out after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. out is written only once both sides are within 64 to 8192.
bool ParseSize(const std::string& text, std::optional<std::pair<int, int>>& out) {
    const std::size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    out = std::pair{w, h};
    return true;
}
}  // namespace

// The defaults and limits in this text are typed by hand: a change to Options' defaults, to
// kMaximumSeconds or to a range checked in ParseCommandLine needs the same change here.
std::string UsageText() {
    return "Usage: homestead [options]\n"
           "  (no options)            play the game\n"
           "  --headless              run without drawing, on a fixed-step clock\n"
           "  --screenshot FILE.png   draw offscreen on the fixed-step clock and write the picture\n"
           "  --frames N              screenshot: frames to run first (default 60)\n"
           "  --font FILE             TrueType font for the game's text (default: DejaVu Sans)\n"
           "  --scene NAME            scene to start (assets/scenes/NAME.json; default World)\n"
           "  --seconds S             headless: seconds of game time to run, at most 1000000 (default 10)\n"
           "  --fps N                 headless, screenshot: frames per second of game time (default 60)\n"
           "  --seed N                seed of the random generator (default 1)\n"
           "  --data-dir DIR          where settings, saves and the log live\n"
           "                          (default $XDG_DATA_HOME/homestead or ~/.local/share/homestead)\n"
           "  --assets DIR            the game's data (default: the assets/ it was built with)\n"
           "  --input SCRIPT          headless, screenshot: replay a JSON input script\n"
           "  --dump FILE             headless: write a JSON state dump at the end\n"
           "  --quiet                 headless: no line per second\n"
           "  --audio-out FILE.wav    mix the game's sound into a file instead of the audio device\n"
           "  --record FILE           write what the player did as a replay at the end\n"
           "  --replay FILE           headless: play a recorded session (or a problem report) again\n"
           "                          in a fresh data directory; the frames, seed and scene are its own\n"
           "  --gles                  draw on OpenGL ES 3.0 (as phones do) instead of desktop OpenGL 3.3\n"
           "  --touch                 show the touch controls from the start\n"
           "  --size WxH              screenshot: the picture's size in pixels (default 1280x720);\n"
           "                          play: the window's\n"
           "  --help, --version\n";
}

// args starts with the first option, not the program's name, since element 0 is matched like the
// rest. When an option is repeated the last one wins, and so it is with the options that set the
// mode: --help followed by --headless runs headless.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then lands on the next option. a still
        // refers to the option's name, which the messages below rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.mode = Options::Mode::Help;
        else if (a == "--version") o.mode = Options::Mode::Version;
        else if (a == "--headless") o.mode = Options::Mode::Headless;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // from_chars also reads "nan" as a number, and a NaN compares false with both bounds,
            // so isfinite is what refuses it.
            if (!ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 ||
                o.seconds > kMaximumSeconds) {
                // The cast to int makes the message say 1000000 rather than 1000000.000000.
                error = "--seconds needs a number of seconds from 0 to " + std::to_string(int(kMaximumSeconds)) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            int fps = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, fps) || fps < 1 || fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not \"" + v + "\"";
                return std::nullopt;
            }
            // Options keeps the length of a frame, not the rate: 50 frames per second become 0.02
            // seconds. The check above has ruled out a division by zero.
            o.frameTime = 1.0f / float(fps);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so "-1" is refused, as is a number too large for 64 bits.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputScript = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // This option both picks the mode and names the file, so an empty name is refused
            // before either is set.
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.mode = Options::Mode::Screenshot;
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Parsed straight into the field: a refused number may be left there, but the Options
            // is dropped with it.
            if (!ParseNumber(v, o.frames) || o.frames < 1 || o.frames > 1000000) {
                error = "--frames needs a whole number from 1 to 1000000, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--font") {
            if (!value(v)) return std::nullopt;
            o.font = v;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return std::nullopt;
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.size)) {
                error = "--size needs a width and a height from 64 to 8192, as 1280x720, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--dump") {
            if (!value(v)) return std::nullopt;
            o.dump = v;
        } else if (a == "--audio-out") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--audio-out needs a file name";
                return std::nullopt;
            }
            o.audioOut = v;
        } else {
            // Names are matched whole and there are no positional arguments, so "--fps=30" and a
            // bare word both end here.
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because the two options may come in either order: "--replay FILE
    // --headless" is as good as the reverse.
    if (o.replay && o.mode != Options::Mode::Headless) {
        error = "--replay plays with --headless";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
