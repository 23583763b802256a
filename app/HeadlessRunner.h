#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/InputScript.h"

namespace app {

// Runs a scene on the fixed-step clock without drawing; writes a line per second of game
// time to out (unless quiet) and the state dump when asked. Returns the process exit code.
int RunHeadless(const Options& options, std::ostream& out);

// Reads a JSON input script; nothing, with error naming the file, when it cannot.
std::optional<engine::InputScript> ReadInputScript(const std::filesystem::path& path, std::string& error);

}  // namespace app
