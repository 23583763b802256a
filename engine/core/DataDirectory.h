#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// The player's data directory: the override when given, else $XDG_DATA_HOME/homestead, else
// ~/.local/share/homestead. Relative XDG values are ignored, as the XDG rules ask.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overridePath);

}  // namespace engine
