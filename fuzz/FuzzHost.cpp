/*
 * Builds a complete game host over a temporary root folder, whose assets mix new folders with
 * links to the game's own. The constructor lays out the folders before it makes the host; targets
 * then write input files and run frames, and the destructor removes the root.
 */
#include "fuzz/FuzzHost.h"

#include <cstdlib>
#include <fstream>

#include "app/Bootstrap.h"
#include "platform/save/SaveSystem.h"

namespace fuzz {

namespace {
std::filesystem::path MakeRoot() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "homestead-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}
}  // namespace

FuzzHost::FuzzHost(std::initializer_list<std::string> own) : _root(MakeRoot()) {
    const std::filesystem::path assets = _root / "assets";
    // These folders must exist before the loop below, which links only names not yet present: with
    // own = {"scenes"}, scenes stays a real folder here and the others become links.
    for (const std::string& folder : own) std::filesystem::create_directories(assets / folder);
    for (const auto& entry : std::filesystem::directory_iterator(HOMESTEAD_ASSETS_DIR))
        if (!std::filesystem::exists(assets / entry.path().filename()))
            std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    engine::HostConfig config;
    config.assetsDir = assets;
    config.dataDir = DataDir();
    config.seed = 1;
    _host = app::MakeHost(config);
    _host->GetLog().SetEchoToStderr(false);
    if (auto* saves = _host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
}

FuzzHost::~FuzzHost() {
    // The host goes before its files, so its shutdown still finds them. remove_all deletes the
    // links without following them, and the error code keeps a failed removal from throwing out of
    // the destructor.
    _host.reset();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

// Creates no parent folders, unlike WriteData, so the path must lie in a folder that already
// exists.
void FuzzHost::WriteAsset(const std::string& relative, std::string_view text) const {
    std::ofstream(_root / "assets" / relative, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

void FuzzHost::WriteData(const std::string& relative, std::string_view text) const {
    const auto path = DataDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

void FuzzHost::Run(int frames) {
    for (int i = 0; i < frames; ++i) _host->Frame(1.0f / 60);
}

}  // namespace fuzz
