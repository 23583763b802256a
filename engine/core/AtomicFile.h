#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileSystem.h"

namespace engine {

class Log;

// Replaces target with data so that a crash or a power cut at any moment leaves the old
// content or the new, never a mix: write to a working file beside it, fsync, rename over
// target, fsync the folder (or a power cut could bring the old name back). The working file
// gets a name of its own, made with O_EXCL, so that nothing already there (another writer's
// working file, a link, a pipe, a folder left behind) is opened, truncated or followed.
// Returns an empty text on success, else what failed (with the system's reason); the working
// file is removed then and target is untouched.
std::string WriteFileAtomically(FileSystem& files, const std::filesystem::path& target, std::string_view data,
                                unsigned mode = 0644);

// Whether a name in a folder is one of the working files above.
bool IsWorkingFileName(std::string_view name);
// Removes working files a killed game left in folder: called while the data folder is locked,
// when no writer can be at work. A folder of that name is left, with one line.
void RemoveStaleWorkingFiles(FileSystem& files, const std::filesystem::path& folder, Log& log);

}  // namespace engine
