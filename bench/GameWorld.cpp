#include "GameWorld.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>

#include "app/Bootstrap.h"
#include "engine/data/Json.h"
#include "game/ui/MainMenu.h"

namespace bench {

namespace fs = std::filesystem;

namespace {
constexpr int kFullSlots = 100;
}  // namespace

fs::path ScratchRoot() {
    // Named by the process, so one left by an earlier process of the same number (one that
    // was stopped, or ran no benchmark that cleans up) is stale: its assets of another build
    // would be taken as this run's. It goes when this process ends.
    struct Root {
        fs::path path = fs::temp_directory_path() / ("homestead-gamebench-" + std::to_string(::getpid()));
        Root() {
            fs::remove_all(path);
            fs::create_directories(path);
        }
        ~Root() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Root root;
    return root.path;
}

fs::path AssetsFor(int side) {
    const fs::path dir = ScratchRoot() / ("assets-" + std::to_string(side));
    if (fs::exists(dir)) return dir;
    const fs::path real = HOMESTEAD_ASSETS_DIR;
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "scenes")) fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename());
    std::ifstream in(real / "scenes" / "World.json");
    engine::Json scene = engine::Json::parse(in);
    std::function<void(engine::Json&)> edit = [&](engine::Json& object) {
        // The sky is the shared template: its clock is stopped through the instance.
        if (object.value("template", "") == "sky/Sky")
            object["components"].push_back({{"type", "SkyRenderer"}, {"fields", {{"dayLengthMinutes", 1e6}}}});
        if (object.contains("components"))
            for (engine::Json& c : object["components"]) {
                // The sky stays at its morning start: every frame is a daytime frame.
                if (c["type"] == "SkyRenderer") c["fields"]["dayLengthMinutes"] = 1e6;
                if (c["type"] == "MapController") c["fields"]["endPos"] = {side - 1, 0, side - 1};
                if (c["type"] == "ItemCollection" && object.value("name", "") == "Bag")
                    c["fields"] = {{"slotCount", kFullSlots}, {"startItems", {"Items/Axe"}}, {"startAmounts", {kFullSlots}}};
            }
        if (object.contains("children"))
            for (engine::Json& child : object["children"]) edit(child);
    };
    for (engine::Json& object : scene["objects"]) edit(object);
    std::ofstream(dir / "scenes" / "World.json") << scene.dump();
    return dir;
}

fs::path NewDataDir() {
    static std::atomic<int> next{0};
    const fs::path dir = ScratchRoot() / ("data-" + std::to_string(next++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::unique_ptr<engine::Host> NewHost(int side, const fs::path& dataDir) {
    engine::HostConfig config;
    config.assetsDir = AssetsFor(side);
    config.dataDir = dataDir;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    return host;
}

void StartWorld(engine::Host& host) {
    host.LoadScene("World");
    // Past the title menu, so later frames are frames of play and not of a world held still.
    if (auto* menu = host.FindComponent<Sim::MainMenu>()) menu->PressToPlay();
    host.Frame(kFrame);
}

fs::path SavedWorld(int side) {
    const fs::path dir = NewDataDir();
    auto host = NewHost(side, dir);
    StartWorld(*host);
    host->Shutdown();
    return dir;
}

std::string LargestFile(const fs::path& dir) {
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.file_size() > bytes.size()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
    return bytes;
}

void WriteAndSync(const fs::path& target, const std::string& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace bench
