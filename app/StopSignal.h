#pragma once

namespace app {

// SIGINT and SIGTERM ask every mode to end in order: the run stops after its frame, the
// shut-down saves are written and the log is flushed, as closing the window does. SIGXFSZ is
// ignored, so a write past the file-size limit fails with its error (and a line) instead of
// killing the game in the middle of a save. Installed once, before SDL starts: SDL then
// leaves these signals to us.
void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopRequested();
// Forgets a request (tests that send themselves signals).
void ClearStopRequest();

}  // namespace app
