/*
 * Builds hosts for tests and gives the tests helpers to drive and inspect them. MakeTestHost
 * configures the game's host and adds the test components; TestHost wraps one with a scratch
 * directory and a captured log, and Run steps it frame by frame. The free functions run commands,
 * look for leftover files, sort out expected log lines and find scene objects.
 */
#include "support/TestHost.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>

#include "app/Bootstrap.h"
#include "engine/core/AtomicFile.h"
#include "game/ui/MainMenu.h"
#include "platform/save/SaveSystem.h"
#include "support/Probe.h"

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "homestead-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and _path is taken only
    // afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(_path, ec);
}

std::unique_ptr<engine::Host> MakeTestHost(const std::filesystem::path& assets, const std::filesystem::path& data,
                                           std::uint64_t seed, engine::FileSystem* files) {
    engine::HostConfig config;
    // With no file system given, the config keeps its own default.
    if (files) config.files = files;
    config.assetsDir = assets;
    config.dataDir = data;
    config.seed = seed;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    host->GetTypes().Add<Probe>();
    host->GetTypes().Add<Quiet>();
    host->GetTypes().Add<Hook>();
    // Saves finish within the frame that asked, so a test sees them in the same frame on every machine.
    if (auto* saves = host->FindSystem<platform::SaveSystem>()) saves->SetLockstep(true);
    return host;
}

TestHost::TestHost(std::optional<std::filesystem::path> assets, std::uint64_t seed, engine::FileSystem* files,
                   std::optional<std::filesystem::path> data) {
    // _data is declared before _host, so the directory exists before the host is built and is
    // removed only after the host is destroyed.
    _host = MakeTestHost(assets ? *assets : _data.Path() / "assets", data ? *data : _data.Path() / "data", seed, files);
    _host->GetLog().AddListener([this](std::string_view line) { _log.emplace_back(line); });
    // Drops steps journalled by earlier hosts in the process, so a test starts from an empty
    // journal.
    Journal().clear();
}

TestHost::~TestHost() = default;

void PressPlay(engine::Host& host) {
    if (auto* menu = host.FindComponent<Sim::MainMenu>()) menu->PressToPlay();
}

void TestHost::Run(int n, float fps) {
    // The step is fixed, not measured: 30 frames at 60 fps advance exactly half a second's worth,
    // however long they take.
    for (int i = 0; i < n; ++i) _host->Frame(1.0f / fps);
}

std::vector<std::string> TestHost::TakeLog() { return std::exchange(_log, {}); }

::testing::AssertionResult RunLogged(const std::string& command, const std::filesystem::path& log) {
    const int status = std::system((command + " > " + log.string() + " 2>&1").c_str());
    if (status == 0) return ::testing::AssertionSuccess();
    std::ifstream in(log);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(std::move(line));
        // Keeps the last 60 lines in memory: a log of 200 lines leaves 141 to 200.
        if (tail.size() > 60) tail.pop_front();
    }
    auto failure = ::testing::AssertionFailure();
    // std::system returns a wait status, so the exit code has to be unpacked, and only when the
    // command ended by exiting.
    if (WIFEXITED(status)) failure << "exit status " << WEXITSTATUS(status);
    else failure << "wait status " << status;
    failure << " of\n" << command << "\nlast lines of " << log.string() << ":";
    for (const std::string& line : tail) failure << "\n  " << line;
    return failure;
}

std::vector<std::filesystem::path> WorkingFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (engine::IsWorkingFileName(entry.path().filename().string())) found.push_back(entry.path());
    return found;
}

bool IsQuietStartLine(const std::string& line) {
    const bool firstLoad = line.find("SaveLoad/SaveLoadSystem: routine: Load \"") != std::string::npos ||
                           line.find("/Calendar: routine: Load \"Calendar.json\"") != std::string::npos;
    // Both halves must match, so a first load that fails for another reason is not taken as quiet.
    return line == "Ground" || (firstLoad && line.ends_with("nothing saved under this identifier yet"));
}

void TestHost::WriteAsset(const std::string& relative, const std::string& text) {
    const auto path = _host->GetConfig().assetsDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

engine::GameObject& ObjectAt(engine::Host& host, const std::string& path, const std::string& root) {
    engine::GameObject* o = nullptr;
    // There is no early exit, so among roots of the same name the last one wins; among children
    // below, the first match does.
    for (const engine::ObjectRef& r : host.GetRootObjects())
        if (r->Name() == root) o = r.Get();
    std::stringstream parts(path);
    // An empty path yields no parts and returns the root object itself. A missing name sets o to
    // null, which ends the walk and leads to the throw.
    for (std::string part; o && std::getline(parts, part, '/');) {
        engine::GameObject* next = nullptr;
        for (std::size_t i = 0; i < o->ChildCount() && !next; ++i)
            if (o->Child(i).Name() == part && !o->Child(i).IsDestroyRequested()) next = &o->Child(i);
        o = next;
    }
    if (!o) throw std::runtime_error("no " + root + "/" + path);
    return *o;
}

}  // namespace test
