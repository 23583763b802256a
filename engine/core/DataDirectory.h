#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The player's data directory: the override when given, else $XDG_DATA_HOME/homestead, else
// ~/.local/share/homestead. Relative XDG values are ignored, as the XDG rules ask. Nothing,
// with error set, when there is no home to put it in: the data never goes to whatever the
// working directory happens to be.
std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::filesystem::path>& overridePath,
                                                          std::string& error);

}  // namespace engine
