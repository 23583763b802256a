#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/SoundClip.h"

namespace engine {

class Log;

// Sounds by name: NAME is the file sounds/NAME.ogg (Ogg Vorbis) or, when there is none,
// sounds/NAME.wav under the assets folder, decoded on first use and kept. A name that is no plain word, a missing file or a damaged one gives one log
// line naming it, the first time, and plays nothing after.
class SoundLibrary {
public:
    SoundLibrary(std::filesystem::path folder, Log& log) : _folder(std::move(folder)), _log(log) {}

    const SoundClip* Find(std::string_view name);
    // Decodes every sound of the folder now, so the first play of each costs nothing.
    void LoadAll();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const SoundClip* Load(std::string_view name);

    std::filesystem::path _folder;
    Log& _log;
    std::unordered_map<std::string, std::unique_ptr<SoundClip>, Hash, std::equal_to<>> _clips;
};

}  // namespace engine
