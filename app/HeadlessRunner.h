#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// Runs a scene on the fixed-step clock without drawing; writes a line per second of game
// time to out (unless quiet) and the state dump when asked. Returns the process exit code.
int RunHeadless(const Options& options, std::ostream& out);

}  // namespace app
