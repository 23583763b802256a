#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/scene/Host.h"
#include "engine/input/InputScript.h"

namespace app {

// A host with every layer installed: the engine's, the platform's and the game's types.
std::unique_ptr<engine::Host> MakeHost(engine::HostConfig config);

// The host of a run from the command line: every layer installed, the data directory
// resolved, the input script (if any) replaying, and on the fixed clock the saves in lockstep
// so that a run repeats exactly. Nothing, with one line on out, when the script is unreadable.
std::unique_ptr<engine::Host> MakeHostForRun(const Options& options, bool fixedClock, std::ostream& out);

// Sound for a run: a WAV file with --audio-out, the audio device when playing on a window,
// silence otherwise.
void StartAudio(engine::Host& host, const Options& options);

// Reads a JSON input script; nothing, with error naming the file, when it cannot.
std::optional<engine::InputScript> ReadInputScript(const std::filesystem::path& path, std::string& error);

}  // namespace app
