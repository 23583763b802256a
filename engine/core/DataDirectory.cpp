#include "engine/core/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overridePath) {
    if (overridePath && !overridePath->empty()) return *overridePath;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "homestead";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "homestead";
    return std::filesystem::current_path() / "homestead-data";
}

}  // namespace engine
