#include "app/replay/SessionRecording.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/scene/Host.h"
#include "engine/input/Replay.h"
#include "engine/render/Screen.h"
#include "engine/replay/InputRecorder.h"

namespace app {

namespace {
// The log's tail that goes into a report: the last minutes of a long session.
constexpr std::streamoff kReportLogBytes = 1 << 20;

std::optional<std::string> ReadText(const std::filesystem::path& file, std::streamoff tail = 0) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    if (tail > 0) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(size > tail ? size - tail : 0);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Dump(const engine::Json& j) { return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n"; }
}  // namespace

SessionRecording& SessionRecording::Start(engine::Host& host, std::string scene) {
    auto files = Snapshot(host.Config().dataDir, host);
    auto& recorder = host.AddSystem(std::make_unique<engine::InputRecorder>());
    return host.AddSystem(std::unique_ptr<SessionRecording>(new SessionRecording(recorder, std::move(scene), std::move(files))));
}

std::map<std::string, std::string> SessionRecording::Snapshot(const std::filesystem::path& dataDir, engine::Host& host) {
    std::map<std::string, std::string> files;
    if (dataDir.empty()) return files;
    std::vector<std::filesystem::path> found{dataDir / "settings.txt"};
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataDir / "saves", ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path());
    for (const auto& path : found) {
        const std::string relative = path.lexically_relative(dataDir).generic_string();
        if (!std::filesystem::is_regular_file(path, ec) || !engine::Replay::IsDataPath(relative)) continue;
        if (std::filesystem::file_size(path, ec) > kMaximumFileBytes) {
            host.GetLog().Line("Recording: " + path.string() + " is too large for the replay; left out");
            continue;
        }
        if (auto text = ReadText(path)) files[relative] = std::move(*text);
    }
    return files;
}

engine::Json SessionRecording::Replay(engine::Host& host) const {
    engine::Json files = engine::Json::object();
    for (const auto& [path, text] : _files) files[path] = text;
    const engine::Screen* screen = engine::Screen::Of(host);
    engine::Json replay = {{"homesteadReplay", engine::Replay::kVersion},
                           {"seed", host.Config().seed},
                           {"scene", _scene},
                           {"screen", {screen ? screen->Width() : 1280, screen ? screen->Height() : 720}},
                           {"frames", _recorder.FrameTimes()},
                           {"files", std::move(files)}};
    replay["events"] = _recorder.Script()["events"];
    return replay;
}

std::string SessionRecording::WriteReplay(engine::Host& host, const std::filesystem::path& file) const {
    return engine::WriteFileAtomically(file, file.string() + ".tmp", Dump(Replay(host)));
}

std::string SessionRecording::WriteReport(engine::Host& host) {
    const std::filesystem::path dataDir = host.Config().dataDir;
    if (dataDir.empty()) return "No data directory to write a report to";
    std::error_code ec;
    std::filesystem::create_directories(dataDir / "reports", ec);
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::filesystem::path file = dataDir / "reports" / ("report-" + std::to_string(stamp) + ".json");
    engine::Json report = {{"replay", Replay(host)},
                           {"log", ReadText(dataDir / "homestead.log", kReportLogBytes).value_or("")}};
    const std::string error = engine::WriteFileAtomically(file, file.string() + ".tmp", Dump(report));
    if (!error.empty()) {
        host.GetLog().Line("Report: " + error);
        return "The report could not be written";
    }
    return "Report written to " + file.string();
}

}  // namespace app
