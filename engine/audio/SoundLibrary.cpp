#include "engine/audio/SoundLibrary.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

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
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "missing";
        return false;
    }
    if (size > SoundClip::kMaxFileBytes) {
        error = "too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    return true;
}
}  // namespace

const SoundClip* SoundLibrary::Find(std::string_view name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second.get();
    return Load(name);
}

const SoundClip* SoundLibrary::Load(std::string_view name) {
    auto& slot = _clips[std::string(name)];
    if (!IsSoundName(name)) {
        // A line, not a page: scene data may hold any text here.
        const std::string shown = name.size() > 64 ? std::string(name.substr(0, 64)) + "..." : std::string(name);
        _log.Line("Sound \"" + shown + "\": not a sound name; playing nothing");
        return nullptr;
    }
    // Ogg Vorbis for long sounds (small files), WAV for short ones.
    std::filesystem::path file = _folder / (std::string(name) + ".ogg");
    if (!std::filesystem::exists(file)) file.replace_extension(".wav");
    std::vector<unsigned char> bytes;
    std::string error;
    if (ReadFile(file, bytes, error)) slot = SoundClip::Decode(bytes, error);
    if (!slot) _log.Line("Sound " + file.string() + ": " + error + "; playing nothing");
    return slot.get();
}

void SoundLibrary::LoadAll() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") Find(entry.path().stem().string());
}

}  // namespace engine
