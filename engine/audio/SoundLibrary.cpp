/*
 * Finds sounds by name, decoding each one on first use and keeping the result. Find answers from
 * the cache and otherwise calls Load, which checks the name, reads the file and decodes it.
 * LoadAll sends the folder's files through the same path ahead of time, so that playing them later
 * needs no disk access.
 */
#include "engine/audio/SoundLibrary.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PlainFile.h"

namespace engine {

namespace {
// Letters, digits, '_' and '-' only: a name can never reach outside the sounds folder.
bool IsSoundName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

bool ReadFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
    const FileRead read = ReadAsset(file, file.filename().string(), SoundClip::kMaxFileBytes);
    if (read.status != FileRead::Status::Read) {
        error = read.status == FileRead::Status::Missing ? "missing" : read.tooLarge ? "too large" : read.error;
        return false;
    }
    bytes.assign(read.text.begin(), read.text.end());
    return true;
}
}  // namespace

const SoundClip* SoundLibrary::Find(std::string_view name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second.get();
    return Load(name);
}

const SoundClip* SoundLibrary::Load(std::string_view name) {
    // The entry is made before anything can fail, so a bad name or file stays cached as null: it
    // is logged once, and later calls to Find return null without trying the disk again.
    auto& slot = _clips[std::string(name)];
    if (!IsSoundName(name)) {
        // A line, not a page: scene data may hold any text here.
        const std::string shown = name.size() > 64 ? std::string(name.substr(0, 64)) + "..." : std::string(name);
        _log.Line("Sound \"" + shown + "\": not a sound name; playing nothing");
        return nullptr;
    }
    // Ogg Vorbis for long sounds (small files), WAV for short ones.
    std::filesystem::path file = _folder / (std::string(name) + ".ogg");
    // With both files present the .ogg wins; with neither, the log line names the .wav.
    if (!std::filesystem::exists(file)) file.replace_extension(".wav");
    std::vector<unsigned char> bytes;
    std::string error;
    if (ReadFile(file, bytes, error)) slot = SoundClip::Decode(bytes, error);
    if (!slot) _log.Line("Sound " + file.string() + ": " + error + "; playing nothing");
    return slot.get();
}

void SoundLibrary::LoadAll() {
    // With ec, a folder that cannot be opened gives an empty walk instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") Find(entry.path().stem().string());
}

}  // namespace engine
