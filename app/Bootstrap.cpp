#include "app/Bootstrap.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/replay/SessionRecording.h"
#include "engine/core/DataDirectory.h"
#include "engine/data/JsonText.h"
#include "engine/replay/InputScriptPlayer.h"
#include "platform/save/SaveSystem.h"

#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/Platform.h"

namespace app {

std::unique_ptr<engine::Host> MakeHost(engine::HostConfig config) {
    auto host = std::make_unique<engine::Host>(std::move(config));
    engine::InstallEngine(*host);
    platform::InstallPlatform(*host);
    Sim::InstallGame(*host);
    return host;
}

std::optional<engine::InputScript> ReadInputScript(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const engine::Json j = engine::ParseJsonText(text.str(), &why);
    if (j.is_discarded()) {
        error = path.string() + " is not valid JSON (" + why + ")";
        return std::nullopt;
    }
    auto script = engine::InputScript::Parse(j, error);
    if (!script) error = path.string() + ": " + error;
    return script;
}

std::unique_ptr<engine::Host> MakeHostForRun(const Options& options, bool fixedClock, std::ostream& out,
                                             bool record) {
    std::optional<engine::InputScript> script;
    if (options.inputScript) {
        std::string error;
        script = ReadInputScript(*options.inputScript, error);
        if (!script) {
            out << "homestead: " << error << "\n";
            return nullptr;
        }
    }
    engine::HostConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = engine::ResolveDataDirectory(options.dataDir);
    config.seed = options.seed;
    auto host = MakeHost(config);
    // On the fixed clock saves and loads finish in fixed frames, whatever the disk's speed.
    if (fixedClock)
        if (auto* saves = host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
    if (script) host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    if (record || options.record) {
        // A recorded session replays exactly only when loads land in the same frames.
        if (auto* saves = host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
        SessionRecording::Start(*host, options.scene);
    }
    return host;
}

int WriteRecording(engine::Host& host, const Options& options, std::ostream& out) {
    auto* recording = host.FindSystem<SessionRecording>();
    if (!options.record || !recording) return 0;
    const std::string error = recording->WriteReplay(host, *options.record);
    if (error.empty()) return 0;
    out << "homestead: cannot write the recording: " << error << "\n";
    return 1;
}

}  // namespace app
