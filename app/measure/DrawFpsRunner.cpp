#include "app/measure/DrawFpsRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/Bootstrap.h"
#include "app/Frontend.h"
#include "app/measure/FrameTimes.h"
#include "app/measure/WorldAssets.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/ui/MainMenu.h"

namespace app {

namespace {
using Steady = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// Where the host's frame times its drawing step.
constexpr std::size_t kDrawStep = 6;

double Seconds(Steady::time_point from, Steady::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// One frame as play runs it, timed in its parts.
FrameSplit TimedFrame(engine::Host& host, Frontend& frontend) {
    const auto start = Steady::now();
    frontend.PollEvents();
    frontend.Frame(kFrame);
    const auto framed = Steady::now();
    // Waiting for the driver here splits the rasteriser's time from the swap's; the swap
    // would wait for the same work anyway.
    glFinish();
    const auto finished = Steady::now();
    frontend.Present();
    const auto presented = Steady::now();
    const double draw = host.GetLastFrameSteps()[kDrawStep];
    return {Seconds(start, framed) - draw, draw, Seconds(framed, finished), Seconds(finished, presented)};
}

// One more frame, captured before it is shown.
void WritePicture(Frontend& frontend, const std::filesystem::path& file, std::ostream& out) {
    frontend.PollEvents();
    frontend.Frame(kFrame);
    std::string error;
    if (!frontend.Capture().WritePng(file, error)) out << "draw-fps: " << error << "\n";
    frontend.Present();
}

// What a returning player sees: consent given and a farmer chosen before the scene starts,
// the title menu dismissed after, so the frames show the world rather than full-screen panels.
bool StartInPlay(engine::Host& host, std::ostream& out) {
    host.GetSettings().SetInt("gdpr_accept", 1);
    host.GetSettings().SetInt("character_selected", 1);
    if (!host.LoadScene("World")) {
        out << "draw-fps: the world scene did not load\n";
        return false;
    }
    if (auto* menu = host.FindComponent<Sim::MainMenu>()) menu->PressToPlay();
    return true;
}

// The worst frame of a long run, with the host's slowest step in it, and the mean frame.
void PlayLong(const DrawFpsOptions& options, int side, engine::Host& host, Frontend& frontend, std::ostream& out) {
    host.SetTimeScale(options.timeScale);
    const double start = host.GetTime().time;
    FrameSplit worst;
    double worstAt = 0, sum = 0, worstStep = 0, worstDraw = 0, worstDrawAt = 0;
    std::size_t worstStepIndex = 0;
    // A count of frames rather than a span of game time, so a game that stops its clock (a
    // menu, sleep) cannot hold the run forever; the game time it covered is printed.
    const auto frames = std::size_t(std::ceil(options.gameSeconds / (double(kFrame) * options.timeScale)));
    double reported = 0;
    for (std::size_t n = 0; n < frames; ++n) {
        const double at = host.GetTime().time - start;
        if (at >= reported + 100) {
            reported += 100;
            out << "draw-fps map " << side << "x" << side << " long run at " << int(at) << " s of game time, frame " << n
                << std::endl;
        }
        const FrameSplit f = TimedFrame(host, frontend);
        sum += f.Total();
        if (f.draw > worstDraw) {
            worstDraw = f.draw;
            worstDrawAt = at;
        }
        if (f.Total() <= worst.Total()) continue;
        worst = f;
        worstAt = at;
        const auto& steps = host.GetLastFrameSteps();
        worstStepIndex = std::size_t(std::max_element(steps.begin(), steps.end()) - steps.begin());
        worstStep = steps[worstStepIndex];
    }
    char line[400];
    std::snprintf(line, sizeof line,
                  "draw-fps map %dx%d %.0f s of game time (time scale %g, %zu frames): worst frame %.2f ms at %.1f s "
                  "(game %.2f, draw %.2f, finish %.2f, present %.2f ms; the host's slowest step %zu, %.2f ms), mean "
                  "frame %.2f ms, worst drawing step %.2f ms at %.1f s\n",
                  side, side, host.GetTime().time - start, double(options.timeScale), frames, worst.Total() * 1e3, worstAt,
                  worst.game * 1e3, worst.draw * 1e3, worst.finish * 1e3, worst.present * 1e3, worstStepIndex + 1,
                  worstStep * 1e3, frames ? sum / double(frames) * 1e3 : 0.0, worstDraw * 1e3, worstDrawAt);
    out << line << std::flush;
}

int MeasureSide(const DrawFpsOptions& options, int side, Window& window, std::ostream& out, double& drawMedian) {
    std::string error;
    const auto scratch = options.scratchDir / ("draw-fps-" + std::to_string(side));
    const auto assets = PrepareWorldAssets(options.assetsDir, side, scratch / "assets", error);
    if (!assets) {
        out << "draw-fps: " << error << "\n";
        return 2;
    }
    std::filesystem::remove_all(scratch / "data");
    engine::HostConfig config;
    config.assetsDir = *assets;
    config.dataDir = scratch / "data";
    config.logToFile = false;
    auto host = MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    FrameTimes times;
    {
        Frontend frontend(*host, window, options.font);
        if (!StartInPlay(*host, out)) return 2;
        for (int i = 0; i < options.settleFrames; ++i) TimedFrame(*host, frontend);
        std::vector<double> collect;
        for (int i = 0; i < options.frames; ++i) {
            times.Add(TimedFrame(*host, frontend));
            collect.push_back(frontend.Drawing().Collector().LastSeconds());
        }
        std::nth_element(collect.begin(), collect.begin() + std::ptrdiff_t(collect.size() / 2), collect.end());
        drawMedian = times.Medians().draw;
        const RenderStats& s = frontend.Drawing().Stats();
        const glm::ivec2 size = window.DrawableSize();
        times.Print("draw-fps map " + std::to_string(side) + "x" + std::to_string(side) + " window " +
                        std::to_string(size.x) + "x" + std::to_string(size.y),
                    out);
        out << "draw-fps map " << side << "x" << side << " last frame: " << s.items << " items, " << s.drawn
            << " drawn, " << s.batches << " batches, " << host->GetObjects().Count() << " objects, "
            << frontend.Drawing().Collector().LastLookedAt() << " of " << frontend.Drawing().Collector().Kept()
            << " renderers looked at, gathering them " << collect[collect.size() / 2] * 1e3 << " ms (median)" << std::endl;
        if (options.pictures) WritePicture(frontend, *options.pictures / ("draw-fps-" + std::to_string(side) + ".png"), out);
        if (options.gameSeconds > 0) PlayLong(options, side, *host, frontend, out);
        host->Shutdown();
    }
    host.reset();
    std::filesystem::remove_all(scratch);
    return 0;
}
}  // namespace

int RunDrawFps(const DrawFpsOptions& options, std::ostream& out) {
    std::string error;
    auto window = Window::Open({.title = "Homestead draw-fps", .size = options.windowSize, .vsync = false}, error);
    if (!window) {
        out << "draw-fps: " << error << "\n";
        return 1;
    }
    out << "draw-fps: " << glGetString(GL_RENDERER) << ", " << options.settleFrames << " frames to settle, then "
        << options.frames << " measured\n"
        << std::flush;
    std::map<int, double> draw;
    for (int side : options.sides)
        if (int rc = MeasureSide(options, side, *window, out, draw[side]); rc != 0) return rc;
    // The drawing step should follow what is visible, not the size of the world.
    if (draw.count(256) && draw.count(1024) && draw[256] > 0) {
        const double ratio = draw[1024] / draw[256];
        char line[96];
        std::snprintf(line, sizeof line, "goal draw-step-1024-over-256 %.3gx 1.25x %s\n", ratio, ratio <= 1.25 ? "ok" : "MISS");
        out << line;
    }
    return 0;
}

}  // namespace app
