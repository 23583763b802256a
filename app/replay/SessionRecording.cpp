/*
 * Keeps what is needed to play a session again and writes it out as a replay or a problem report.
 * Start copies the settings and save files before it adds the input recorder and this system to
 * the host. During play BeginFrame notes changes of the touch control size, while the recorder
 * gathers frame times and input. Replay joins all of this into one JSON object, which WriteReplay
 * saves alone and WriteReport saves beside the end of the log.
 */
#include "app/replay/SessionRecording.h"

#include <chrono>

#include "engine/core/AtomicFile.h"
#include "engine/io/PlainFile.h"
#include "engine/scene/Host.h"
#include "engine/input/Replay.h"
#include "engine/render/Screen.h"
#include "engine/replay/InputRecorder.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// The log's tail that goes into a report: the last minutes of a long session.
constexpr std::size_t kReportLogBytes = 1 << 20;
// The log is moved aside past 16 MiB at start and grows only so much in a session.
constexpr std::size_t kMaximumLogBytes = 256u << 20;

// A file of the data folder through the file layer (plain files only, never blocking), or
// its last tail bytes; nothing when it cannot be read.
std::optional<std::string> ReadText(engine::FileSystem& files, const std::filesystem::path& file, std::size_t limit,
                                    std::size_t tail = 0) {
    // The limit applies to the whole file and the tail only to what is kept, so a file over the
    // limit gives nothing, not its last bytes.
    engine::FileRead read = engine::ReadPlainFile(files, file, limit, file.filename().string());
    if (read.status != engine::FileRead::Status::Read) return std::nullopt;
    // The cut falls at a byte count, so the text may begin in the middle of a line or even of a
    // UTF-8 character.
    if (tail > 0 && read.text.size() > tail) read.text.erase(0, read.text.size() - tail);
    return std::move(read.text);
}

// Writes compact JSON on one line. Bytes that are not valid UTF-8, as in a log cut mid-character,
// become replacement characters; the default handler would throw and lose the whole report.
std::string Dump(const engine::Json& j) { return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n"; }
}  // namespace

SessionRecording& SessionRecording::Start(engine::Host& host, std::string scene) {
    // Taken before the two systems are added, so the replay begins from the files as they stood at
    // the start and not as the session leaves them.
    auto files = Snapshot(host.GetConfig().dataDir, host);
    auto& recorder = host.AddSystem(std::make_unique<engine::InputRecorder>());
    return host.AddSystem(std::unique_ptr<SessionRecording>(new SessionRecording(recorder, std::move(scene), std::move(files))));
}

// The keys are paths relative to the data directory with forward slashes, such as "settings.txt",
// so a replay can lay the files out again under another directory. An empty dataDir gives an empty
// map.
std::map<std::string, std::string> SessionRecording::Snapshot(const std::filesystem::path& dataDir, engine::Host& host) {
    std::map<std::string, std::string> files;
    if (dataDir.empty()) return files;
    std::vector<std::filesystem::path> found{dataDir / "settings.txt"};
    std::error_code ec;
    // A missing saves folder sets ec and skips the loop, leaving the settings file alone to be
    // tried. An error part way ends the listing but keeps what was found.
    for (std::filesystem::directory_iterator it(dataDir / "saves", ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path());
    for (const auto& path : found) {
        const std::string relative = path.lexically_relative(dataDir).generic_string();
        if (!engine::Replay::IsDataPath(relative)) continue;
        // The file layer takes plain files only and checks the size before it reads.
        engine::FileRead read = engine::ReadPlainFile(host.Files(), path, kMaximumFileBytes, relative);
        // Only an oversized file is logged. One that is absent or unreadable, such as settings
        // never saved, is left out silently.
        if (read.tooLarge) host.GetLog().Line("Recording: " + path.string() + " is too large for the replay; left out");
        if (read.status == engine::FileRead::Status::Read) files[relative] = std::move(read.text);
    }
    return files;
}

void SessionRecording::BeginFrame(engine::Host& host) {
    const auto* ui = host.FindSystem<engine::UiSystem>();
    const float pixels = ui ? ui->TouchControlPixels() : 0.0f;
    // Stores a size only when it differs from the last one stored, with 0 assumed before the
    // first. Sizes of 0, 0, 80, 80, 64 on frames 1 to 5 leave two entries: 80 at frame 3 and 64 at
    // frame 5. A session that stays at 0 records nothing.
    if (pixels != (_touchLayout.empty() ? 0.0f : _touchLayout.back().second))
        _touchLayout.emplace_back(host.GetTime().frameCount, pixels);
}

// Changes nothing in the recording, so it can be called in mid-session and covers the play up to
// that moment.
engine::Json SessionRecording::Replay(engine::Host& host) const {
    engine::Json files = engine::Json::object();
    for (const auto& [path, text] : _files) files[path] = text;
    // Without a screen system the size is given as 1280 x 720, so the replay still carries one.
    const engine::Screen* screen = engine::Screen::Of(host);
    engine::Json replay = {{"homesteadReplay", engine::Replay::kVersion},
                           {"seed", host.GetConfig().seed},
                           {"scene", _scene},
                           {"screen", {screen ? screen->Width() : 1280, screen ? screen->Height() : 720}},
                           {"frames", _recorder.FrameTimes()},
                           {"files", std::move(files)}};
    // The key is left out when there were no changes. Otherwise each change is a pair of frame and
    // pixels, in the order they happened.
    if (!_touchLayout.empty()) {
        engine::Json changes = engine::Json::array();
        for (const auto& [frame, pixels] : _touchLayout) changes.push_back({frame, pixels});
        replay["touchLayout"] = std::move(changes);
    }
    replay["events"] = _recorder.Script()["events"];
    return replay;
}

std::string SessionRecording::WriteReplay(engine::Host& host, const std::filesystem::path& file) const {
    return engine::WriteFileAtomically(host.Files(), file, Dump(Replay(host)));
}

// Returns a sentence to show in each case, success or failure. The detailed error goes to the log,
// and the message only says that writing failed.
std::string SessionRecording::WriteReport(engine::Host& host) {
    const std::filesystem::path dataDir = host.GetConfig().dataDir;
    if (dataDir.empty()) return "No data directory to write a report to";
    // The folder is made first, because the report is written inside it.
    if (const std::string error = engine::MakeDirectories(host.Files(), dataDir / "reports"); !error.empty()) {
        host.GetLog().Line("Report: " + error);
        return "The report could not be written";
    }
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::filesystem::path file = dataDir / "reports" / ("report-" + std::to_string(stamp) + ".json");
    // A log that cannot be read becomes an empty string, so the replay is still reported. From a
    // 20 MiB log only the last 1 MiB goes in.
    engine::Json report = {{"replay", Replay(host)},
                           {"log", ReadText(host.Files(), dataDir / "homestead.log", kMaximumLogBytes, kReportLogBytes).value_or("")}};
    const std::string error = engine::WriteFileAtomically(host.Files(), file, Dump(report));
    if (!error.empty()) {
        host.GetLog().Line("Report: " + error);
        return "The report could not be written";
    }
    return "Report written to " + file.string();
}

}  // namespace app
