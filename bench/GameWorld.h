#pragma once
#include <filesystem>
#include <memory>

#include "engine/scene/Host.h"

namespace bench {

constexpr float kFrame = 1 / 60.0f;

// A scratch folder of this process, removed by the peak-memory child.
std::filesystem::path ScratchRoot();
// The game's assets with the world scene's map made side x side and its bag holding 100
// single-unit items, under a sky that stays by day; everything else links to the real assets.
std::filesystem::path AssetsFor(int side);
std::filesystem::path NewDataDir();
std::unique_ptr<engine::Host> NewHost(int side, const std::filesystem::path& dataDir);
// The world scene's creation steps, then its first frame (start steps, generation or restore).
void StartWorld(engine::Host& host);
// A data directory holding a world of this side generated, saved and shut down once.
std::filesystem::path SavedWorld(int side);
// The largest regular file of a folder (a saved world's stored settings), read whole.
std::string LargestFile(const std::filesystem::path& dir);
// Writes the bytes to a new file and waits for them to reach the disk.
void WriteAndSync(const std::filesystem::path& target, const std::string& bytes);

}  // namespace bench
