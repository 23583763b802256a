#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A scratch copy of the game's assets whose world scene has a map of side x side cells and a
// sky that stays at its morning start, so every measured frame is a daytime frame of the
// size asked for. Only scenes/ is copied; every other folder links to the real one. An
// existing dir is replaced. Nothing, with error set, when the scene cannot be read or written.
std::optional<std::filesystem::path> PrepareWorldAssets(const std::filesystem::path& assets, int side,
                                                        const std::filesystem::path& dir, std::string& error);

}  // namespace app
