#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "engine/replay/ProblemReporter.h"

namespace engine {
class InputRecorder;
}

namespace app {

// A session being recorded: the data directory as it was at the start (taken when this is
// made, before the scene loads), the seed and scene, and an InputRecorder added to the host
// after every other input source. Also the pause menu's "Report a problem".
class SessionRecording : public engine::ProblemReporter {
public:
    // Files bigger than this are left out of the snapshot (one log line each).
    static constexpr std::uintmax_t kMaximumFileBytes = 64u << 20;

    // Adds the recorder and itself to the host.
    static SessionRecording& Start(engine::Host& host, std::string scene);

    // The replay file's content so far.
    engine::Json Replay(engine::Host& host) const;
    // Writes the replay; an empty text on success, else what failed.
    std::string WriteReplay(engine::Host& host, const std::filesystem::path& file) const;
    std::string WriteReport(engine::Host& host) override;
    // Notes each frame in which the interface changed between its desktop and touch layouts.
    void BeginFrame(engine::Host& host) override;

    // The texts of settings.txt and of the files under saves/, by relative path.
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& dataDir, engine::Host& host);

private:
    SessionRecording(engine::InputRecorder& recorder, std::string scene, std::map<std::string, std::string> files)
        : _recorder(recorder), _scene(std::move(scene)), _files(std::move(files)) {}
    engine::InputRecorder& _recorder;
    std::string _scene;
    std::map<std::string, std::string> _files;
    std::vector<std::pair<std::uint64_t, float>> _touchLayout;  // [frame, control pixels] at each change
};

}  // namespace app
