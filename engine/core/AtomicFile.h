#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces target with data so that a crash at any moment leaves the old content or the new,
// never a mix: write to the working file beside it, fsync, rename over target, fsync the
// folder (or a power cut could bring the old name back). The working file is never followed
// through a link. Returns an empty text on success, else what failed (with the system's
// reason); the working file is removed then and target is untouched.
std::string WriteFileAtomically(const std::filesystem::path& target, const std::filesystem::path& working,
                                std::string_view data, unsigned mode = 0644);

}  // namespace engine
