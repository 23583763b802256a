#include "app/PlayRunner.h"

#include <cmath>
#include <ostream>

#include <SDL2/SDL_touch.h>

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

// On a touch screen the controls are there from the start; a finger need not find them first.
void ShowTouchControls(const Options& options, Frontend& frontend) {
    if (options.touch || SDL_GetNumTouchDevices() > 0) frontend.Input().Touch().Show();
}
}  // namespace

int RunPlay(const Options& options, std::ostream& out) {
    std::string error;
    // Declared before the host, so the GL context outlives the drawing's GL objects.
    WindowConfig config{.gles = options.gles};
    if (options.size) config.size = {options.size->first, options.size->second};
    auto window = Window::Open(config, error);
    if (!window) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    // Always recorded, so that "Report a problem" can send the session.
    auto host = MakeHostForRun(options, false, out, true);
    if (!host) return 2;
    Frontend frontend(*host, *window, options.font);
    ShowTouchControls(options, frontend);
    if (!host->LoadScene(options.scene)) return 2;
    // The player must know that nothing of this session will be kept.
    if (const std::string& problem = host->GetSettings().Problem(); !problem.empty()) Sim::ShowMessage(*host, problem);
    // The frame rate the settings ask for paces frames; with vsync and no cap the swap does.
    engine::RealClock clock(0);
    while (frontend.PollEvents() && !StopRequested()) {
        frontend.Frame(clock.NextFrame(host->GetTime().targetFrameRate));
        frontend.Present();
    }
    const int code = WriteRecording(*host, options, out);
    host->Shutdown();
    return code;
}

int RunScreenshot(const Options& options, std::ostream& out) {
    std::string error;
    WindowConfig config{.offscreen = true, .gles = options.gles};
    if (options.size) config.size = {options.size->first, options.size->second};
    auto window = Window::Open(config, error);
    if (!window) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    auto host = MakeHostForRun(options, true, out);
    if (!host) return 2;
    Frontend frontend(*host, *window, options.font);
    ShowTouchControls(options, frontend);
    if (!host->LoadScene(options.scene)) return 2;
    engine::FixedClock clock(options.frameTime);
    for (int i = 0; i < options.frames && !host->QuitRequested(); ++i) {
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
    const int recorded = WriteRecording(*host, options, out);
    host->Shutdown();
    if (!picture.WritePng(options.screenshot, error)) {
        out << "homestead: " << error << "\n";
        return 1;
    }
    return recorded;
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
