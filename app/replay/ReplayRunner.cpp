/*
 * Plays a recorded session without a frontend and reports how it went through its exit code. The
 * replay is read and checked, or replaced by a default one, and its files are written to a
 * temporary directory that serves as the host's data directory. The host then gets the recorded
 * seed, input script, screen size and scene, and runs one frame for each recorded frame time. The
 * state dump, if asked for, is taken after the last frame and before shutdown.
 */
#include "app/replay/ReplayRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "engine/data/JsonText.h"
#include "engine/scene/StateDump.h"
#include "engine/input/Replay.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/save/SaveSystem.h"

namespace app {

namespace {
constexpr std::uintmax_t kMaximumReplayBytes = 512u << 20;

std::optional<engine::Replay> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // When the size cannot be read, file_size returns the largest possible value, so that case is
    // refused here as well.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaximumReplayBytes) {
        error = "not a readable file of at most 512 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const engine::Json j = engine::ParseJsonText(text.str(), &why);
    if (j.is_discarded()) {
        // The parser quotes what it read last; a damaged replay can quote megabytes.
        error = "not valid JSON, cut short or damaged (" + why.substr(0, why.find("; last read")) + ")";
        return std::nullopt;
    }
    // A problem report carries the replay beside the log.
    return engine::Replay::Parse(j.is_object() && j.contains("replay") ? j["replay"] : j, error);
}

// A new, empty directory of its own for the run.
std::filesystem::path FreshDirectory() {
    // mkdtemp replaces the X's in place, so the string holds the real path afterwards. On failure
    // the empty path tells RunReplay to stop.
    std::string pattern = (std::filesystem::temp_directory_path() / "homestead-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool Restore(const engine::Replay& replay, const std::filesystem::path& dir, std::string& error) {
    for (const auto& [path, text] : replay.files) {
        const std::filesystem::path target = dir / path;
        // This error is not looked at: if the folder is missing, the file below fails to open and
        // that is reported.
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream outFile(target, std::ios::binary | std::ios::trunc);
        outFile << text;
        if (!outFile) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}
}  // namespace

int RunReplay(const Options& options, std::ostream& out) {
    std::string error;
    auto replay = ReadReplay(*options.replay, error);
    // A replay that parses but names an unknown scene is dropped here, so it takes the same
    // fallback as an unreadable one.
    if (replay && !engine::Host::IsSceneFile(options.assetsDir, replay->scene)) {
        error = "it names \"" + replay->scene + "\", which is no scene of the game";
        replay.reset();
    }
    if (!replay) {
        out << "homestead: replay " << options.replay->string() << ": " << error
            << "; playing \"" << options.scene << "\" with the defaults instead\n";
        replay = engine::Replay{};
        replay->seed = options.seed;
        replay->scene = options.scene;
        // Enough equal steps to fill the requested time, rounded to the nearest whole frame: 10
        // seconds at 0.02 gives 500. The default replay has no files, so its directory stays
        // empty.
        replay->frameTimes.assign(std::size_t(std::llround(options.seconds / double(options.frameTime))), options.frameTime);
    }
    const std::filesystem::path dir = FreshDirectory();
    if (dir.empty() || !Restore(*replay, dir, error)) {
        out << "homestead: replay: " << (dir.empty() ? "no temporary directory" : error) << "\n";
        return 1;
    }
    engine::HostConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = dir;
    config.seed = replay->seed;
    auto host = MakeHost(config);
    if (auto* saves = host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
    // The script player and the screen size are in place before LoadScene, so the scene starts
    // with both.
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(replay->script));
    if (auto* screen = engine::Screen::Of(*host)) screen->SetSize(replay->screen.x, replay->screen.y);
    if (!host->LoadScene(replay->scene)) return 2;
    auto* ui = host->FindSystem<engine::UiSystem>();
    auto layout = replay->touchLayout.begin();
    // Frames count from 1, and layout moves forward only, so the changes must be in frame order.
    // With changes at 1 and 300, the first applies before the first Frame call and the second just
    // before the 300th. Without a UI system they are still stepped over.
    for (std::uint64_t frame = 1; float dt : replay->frameTimes) {
        // The frontend sets the layout before a frame, as the session's did.
        for (; layout != replay->touchLayout.end() && layout->first <= frame; ++layout)
            if (ui) ui->SetTouchControlPixels(layout->second);
        host->Frame(dt);
        ++frame;
    }
    int code = 0;
    if (options.dump) {
        std::ofstream dump(*options.dump, std::ios::binary | std::ios::trunc);
        dump << engine::DumpState(*host).dump(1) << "\n";
        // A dump file that cannot be opened makes the exit code 1, yet the shutdown and clean-up
        // below still run.
        if (!dump) code = 1;
    }
    host->Shutdown();
    // The host goes before its data directory does, so nothing it does while closing finds the
    // directory gone. A failed removal does not change the exit code.
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!options.quiet) out << "homestead: replayed " << replay->frameTimes.size() << " frames of \"" << replay->scene << "\"\n";
    return code;
}

}  // namespace app
