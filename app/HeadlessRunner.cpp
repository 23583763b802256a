#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "app/Bootstrap.h"
#include "app/BrowserOpener.h"
#include "app/StopSignal.h"
#include "app/input/InputMapper.h"
#include "app/replay/ReplayRunner.h"
#include "engine/core/Clock.h"
#include "engine/scene/StateDump.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// Texts that are not UTF-8 (a key of a damaged settings file) come out as U+FFFD rather than
// stopping the dump, and with it the shut-down save after it.
bool WriteDump(engine::Host& host, const std::filesystem::path& file, std::ostream& out) {
    const std::string text =
        engine::DumpState(host).dump(1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    std::ofstream dump(file, std::ios::binary | std::ios::trunc);
    dump << text;
    dump.close();
    if (dump) return true;
    out << "homestead: cannot write the dump to " << file.string() << "\n";
    return false;
}
}  // namespace

int RunHeadless(const Options& options, std::ostream& out) {
    if (options.replay) return RunReplay(options, out);
    auto host = MakeHostForRun(options, !options.realTime, out);
    if (!host) return 2;
    // No window, so no browser: a policy page asked for in a run goes to the log.
    host->AddSystem(std::make_unique<BrowserOpener>(host->GetLog(), false));

    int logLines = 0;
    host->GetLog().AddListener([&](std::string_view) { ++logLines; });
    if (!host->LoadScene(options.scene)) return 2;

    std::unique_ptr<engine::Clock> clock = options.realTime ? std::unique_ptr<engine::Clock>(new engine::RealClock)
                                                            : std::make_unique<engine::FixedClock>(options.frameTime);
    // On the fixed clock the run is a number of frames, so float sums of frame times cannot
    // add or drop one; on the real clock it is the time that passed.
    const auto frames = std::uint64_t(std::llround(options.seconds / double(options.frameTime)));
    auto done = [&] {
        return options.realTime ? host->GetTime().time >= options.seconds : host->GetTime().frameCount >= frames;
    };
    // The touch layer without a screen, so a script's touches reach the game as on a phone;
    // the screen is the one the interface lays itself out for.
    InputMapper touch(host->GetInput());
    const glm::ivec2 screen(engine::UiSystem::ScreenSizeOf(*host));
    touch.Touch().Layout(screen);
    double nextLine = 1.0;
    while (!done() && !StopRequested() && !host->QuitRequested()) {
        touch.StepAsideFor(*host, screen);
        touch.FeedScriptedTouches(screen);
        touch.UpdateAxes();
        host->Frame(clock->NextFrame(host->GetTime().targetFrameRate));
        const bool last = done();
        if (!options.quiet && (host->GetTime().time + 1e-6 >= nextLine || last)) {
            nextLine += 1.0;
            const auto& t = host->GetTime();
            char line[160];
            std::snprintf(line, sizeof line, "[%6.1f s] frame %llu, scene %s: %zu objects, %zu routines, %d log lines",
                          t.time, (unsigned long long)t.frameCount, host->GetSceneName().c_str(),
                          host->GetObjects().Count(), host->GetRoutines().Count(), logLines);
            out << line << "\n" << std::flush;
        }
    }
    int code = 0;
    if (const int signal = StopRequested()) {
        host->GetLog().Line("Stopped by signal " + std::to_string(signal) + " at " +
                            std::to_string(host->GetTime().time) + " s; saving and ending");
        code = 128 + signal;
    }
    if (options.dump && !WriteDump(*host, *options.dump, out)) code = code ? code : 1;
    code = std::max(code, WriteRecording(*host, options, out));
    host->Shutdown();
    return code;
}

}  // namespace app
