#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Host.h"

namespace fuzz {

// A game host for fuzz targets: the installed game on a scratch data directory, its log kept
// quiet, and an assets folder whose content folders point at the game's own while the
// folder a target feeds is its own, so an input can name the game's templates and items.
class FuzzHost {
public:
    // own: the assets folders the target writes into ("scenes", "templates", "items"); they
    // are the host's own, so nothing is ever written into the game's assets.
    explicit FuzzHost(std::initializer_list<std::string> own);
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    engine::Host& operator*() { return *_host; }
    engine::Host* operator->() { return _host.get(); }
    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path DataDir() const { return _root / "data"; }

    // Writes the input as the file relative to the assets folder, e.g. "scenes/Fuzz.json".
    void WriteAsset(const std::string& relative, std::string_view text) const;
    // Writes a file under the data directory, e.g. "saves/Player.json".
    void WriteData(const std::string& relative, std::string_view text) const;
    // Runs frames, letting the save system finish its work before each.
    void Run(int frames);

private:
    std::filesystem::path _root;
    std::unique_ptr<engine::Host> _host;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
