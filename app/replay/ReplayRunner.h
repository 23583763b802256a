#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// --headless --replay FILE: plays a recorded session (or the replay in a problem report) in a
// fresh data directory filled from its snapshot, on its own frame times, seed and scene, and
// writes the dump as --dump says. A replay that cannot be read, of another version or naming
// no scene of the game gives one line, and the run goes on with the defaults (the scene of the
// command line, no input) in that fresh directory: the player's own files are never touched.
int RunReplay(const Options& options, std::ostream& out);

}  // namespace app
