#include "app/Bootstrap.h"

#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/PlainFile.h"
#include "engine/data/JsonText.h"
#include "engine/replay/InputScriptPlayer.h"
#include "platform/save/SaveSystem.h"

#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/Platform.h"

namespace app {

namespace {
// An input script is a few events per second of play; a bigger file is no script.
constexpr std::size_t kMaximumInputScript = 16u << 20;

// The data folder's lock as a system of the host: held exactly as long as the host runs.
class HeldLock final : public engine::System {
public:
    explicit HeldLock(std::unique_ptr<engine::DataFolderLock> lock) : _lock(std::move(lock)) {}

private:
    std::unique_ptr<engine::DataFolderLock> _lock;
};
}  // namespace

std::unique_ptr<engine::Host> MakeHost(engine::HostConfig config) {
    auto host = std::make_unique<engine::Host>(std::move(config));
    engine::InstallEngine(*host);
    platform::InstallPlatform(*host);
    Sim::InstallGame(*host);
    return host;
}

std::optional<engine::InputScript> ReadInputScript(const std::filesystem::path& path, std::string& error) {
    engine::FileRead read =
        engine::ReadPlainFile(engine::FileSystem::Real(), path, kMaximumInputScript, path.string());
    if (read.status != engine::FileRead::Status::Read) {
        error = read.status == engine::FileRead::Status::Missing ? "cannot read " + path.string() + ": no such file"
                                                                 : read.error;
        return std::nullopt;
    }
    std::string why;
    const engine::Json j = engine::ParseJsonText(read.text, &why);
    if (j.is_discarded()) {
        error = path.string() + " is not valid JSON (" + why + ")";
        return std::nullopt;
    }
    auto script = engine::InputScript::Parse(j, error);
    if (!script) error = path.string() + ": " + error;
    return script;
}

std::unique_ptr<engine::Host> MakeHostForRun(const Options& options, bool fixedClock, std::ostream& out) {
    std::optional<engine::InputScript> script;
    if (options.inputScript) {
        std::string error;
        script = ReadInputScript(*options.inputScript, error);
        if (!script) {
            out << "homestead: " << error << "\n";
            return nullptr;
        }
    }
    std::string error;
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir, error);
    if (!dataDir) {
        out << "homestead: " << error << "\n";
        return nullptr;
    }
    // The lock comes before the log, the settings or a save is opened: a second game on the
    // folder stops without touching anything.
    engine::FileSystem& files = engine::FileSystem::Real();
    engine::DataFolderLock::Result locking;
    locking.error = engine::MakeDirectories(files, *dataDir);
    if (locking.error.empty()) locking = engine::DataFolderLock::Acquire(files, *dataDir);
    if (locking.outcome == engine::DataFolderLock::Outcome::Busy) {
        out << "homestead: " << locking.error << "\n";
        return nullptr;
    }
    engine::HostConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = *dataDir;
    config.seed = options.seed;
    auto host = MakeHost(config);
    if (locking.lock) {
        engine::RemoveStaleWorkingFiles(files, *dataDir, host->GetLog());
        engine::RemoveStaleWorkingFiles(files, *dataDir / "saves", host->GetLog());
        host->AddSystem(std::make_unique<HeldLock>(std::move(locking.lock)));
    } else {
        // A folder no lock file can be made in takes no writes either: play goes on.
        host->GetLog().Line("Data folder not locked: " + locking.error);
    }
    // On the fixed clock saves and loads finish in fixed frames, whatever the disk's speed.
    if (fixedClock)
        if (auto* saves = host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
    if (script) host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    StartAudio(*host, options);
    return host;
}

// Only play on a window opens the sound card: headless runs and screenshots are silent
// unless asked for a file, so tests and CI never depend on a device.
void StartAudio(engine::Host& host, const Options& options) {
    auto* audio = engine::AudioSystem::Of(host);
    if (!audio) return;
    if (options.audioOut)
        audio->OpenFile(*options.audioOut);
    else if (options.mode == Options::Mode::Play)
        audio->OpenDevice();
}

}  // namespace app
