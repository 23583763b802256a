#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

namespace app {

// Textures and pictures by asset name (a file textures/NAME.png or icons/NAME.png under the
// assets folder), loaded on first use. Id 0 is a white pixel: what an untextured material samples, and what a name that
// cannot be loaded gets after one log line.
class TextureLibrary {
public:
    using LogLine = std::function<void(const std::string&)>;
    // Names are looked up under the assets' textures/ and icons/ folders, then the assets
    // folder itself (so "icons/axe" finds a hand-drawn assets/icons/axe.png), then `generated`
    // (what the game made itself), when given.
    TextureLibrary(std::filesystem::path assetsDir, LogLine log, std::filesystem::path generated = {});
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    std::uint32_t Find(std::string_view name);
    // The GL texture of an id; one let go by Release comes back from its file here.
    GLuint Handle(std::uint32_t id) {
        const GLuint h = _handles[id < _handles.size() ? id : 0];
        return h ? h : Reload(id);
    }
    // Lets go of every texture loaded from a file (when the system runs short of memory); the
    // ids stay good, and what is drawn again is read again. Returns how many went.
    std::size_t Release();

    // Uploads RGBA pixels (top row first) as a texture with repeat wrapping and mipmaps.
    static GLuint Upload(int width, int height, const unsigned char* rgba);

private:
    // A texture id for the file, or 0 with why set.
    std::uint32_t Load(const std::filesystem::path& path, std::string& why);
    // The file's picture as a new GL texture, or 0 with why set.
    static GLuint Decode(const std::filesystem::path& path, std::string& why);
    GLuint Reload(std::uint32_t id);

    std::filesystem::path _assetsDir;
    std::filesystem::path _generated;
    LogLine _log;
    std::vector<GLuint> _handles;  // 0 once released
    std::vector<std::filesystem::path> _files;  // per id; empty for the white pixel and lost files
    // Looked up by string_view, so asking for a name each frame builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> _byName;
};

}  // namespace app
