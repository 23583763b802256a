#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// Play in a window on the real clock until the window is closed.
int RunPlay(const Options& options, std::ostream& out);
// Draws offscreen on the fixed clock for options.frames frames, then writes the last frame
// to options.screenshot.
int RunScreenshot(const Options& options, std::ostream& out);
// Play without a display: says so in one line, then writes a screenshot of the world after
// five seconds of play into the data directory.
int RunWithoutDisplay(Options options, std::ostream& out);

}  // namespace app
