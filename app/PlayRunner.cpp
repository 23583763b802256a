#include "app/PlayRunner.h"

#include <cmath>
#include <ostream>

#include "app/Bootstrap.h"
#include "app/Frontend.h"
#include "app/StopSignal.h"
#include "app/window/Window.h"
#include "engine/core/Clock.h"
#include "engine/core/DataDirectory.h"
#include "engine/settings/Settings.h"
#include "game/ui/MessageFeed.h"

namespace app {

namespace {
constexpr double kUnattendedSeconds = 5;
}  // namespace

int RunPlay(const Options& options, std::ostream& out) {
    std::string error;
    // Declared before the host, so the GL context outlives the drawing's GL objects.
    auto window = Window::Open({}, error);
    if (!window) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    auto host = MakeHostForRun(options, false, out);
    if (!host) return 2;
    Frontend frontend(*host, *window, options.font);
    if (!host->LoadScene(options.scene)) return 2;
    // The player must know that nothing of this session will be kept.
    if (const std::string& problem = host->GetSettings().Problem(); !problem.empty()) Sim::ShowMessage(*host, problem);
    // With vsync the swap itself paces frames at the display's rate unless the game asks
    // for a rate of its own; without it the clock keeps to 60 rather than spin a core.
    engine::RealClock clock(window->VsyncOn() ? 0 : 60);
    while (frontend.PollEvents() && !StopRequested()) {
        frontend.Frame(clock.NextFrame(host->GetTime().targetFrameRate));
        frontend.Present();
    }
    host->Shutdown();
    return 0;
}

int RunScreenshot(const Options& options, std::ostream& out) {
    std::string error;
    auto window = Window::Open({.offscreen = true}, error);
    if (!window) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    auto host = MakeHostForRun(options, true, out);
    if (!host) return 2;
    Frontend frontend(*host, *window, options.font);
    if (!host->LoadScene(options.scene)) return 2;
    engine::FixedClock clock(options.frameTime);
    for (int i = 0; i < options.frames; ++i) {
        frontend.PollEvents();
        if (const int signal = StopRequested()) {
            // No picture of a frame that was not asked for: the run ends as the window's does.
            host->GetLog().Line("Stopped by signal " + std::to_string(signal) + " before the picture; saving and ending");
            host->Shutdown();
            return 128 + signal;
        }
        frontend.Frame(clock.NextFrame(host->GetTime().targetFrameRate));
        if (i + 1 < options.frames) frontend.Present();
    }
    const Image picture = frontend.Capture();
    host->Shutdown();
    if (!picture.WritePng(options.screenshot, error)) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunWithoutDisplay(Options options, std::ostream& out) {
    options.mode = Options::Mode::Screenshot;
    options.frames = int(std::lround(kUnattendedSeconds / double(options.frameTime)));
    std::string error;
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir, error);
    if (!dataDir) {
        out << "homestead: " << error << "\n";
        return 2;
    }
    options.screenshot = *dataDir / "screenshot.png";
    out << "homestead: no display to open a window on; writing a picture of the world after "
        << kUnattendedSeconds << " s of play to " << options.screenshot.string() << "\n"
        << std::flush;
    return RunScreenshot(options, out);
}

}  // namespace app
