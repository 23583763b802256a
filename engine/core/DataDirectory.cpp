/*
 * Settles the data folder from the override or the environment by text alone; nothing is created
 * or looked up on disk.
 */
#include "engine/core/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::filesystem::path>& overridePath,
                                                          std::string& error) {
    // An empty override is an error and does not fall through to the environment. Any other is
    // returned as given, even a relative one.
    if (overridePath) {
        if (!overridePath->empty()) return *overridePath;
        error = "--data-dir needs a folder, not an empty text";
        return std::nullopt;
    }
    // An unset, empty or relative value fails this test and leaves the choice to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "homestead";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "homestead";
    error = "no data folder: neither HOME nor XDG_DATA_HOME names an absolute folder; give one with --data-dir";
    return std::nullopt;
}

}  // namespace engine
