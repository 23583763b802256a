/*
 * Turns asset names into small ids and ids into GL textures. Find checks a name, searches the
 * folders in order and remembers the answer, good or bad; Load adds a decoded picture under the
 * next id. The handles and file paths are parallel vectors indexed by id, which lets Release drop
 * the textures while Reload brings one back from its path when its handle is next asked for.
 * Whatever fails ends up as the white pixel at index 0. Uploading and deleting need a current GL
 * context.
 */
#include "app/render/TextureLibrary.h"

#include <cctype>
#include <cstdint>

#include <stb_image.h>

#include "engine/io/PlainFile.h"

namespace app {

namespace {
// Asset names are plain words joined by '/'; nothing may climb out of textures/.
bool IsSafeName(std::string_view name) {
    // Dots are refused along with other punctuation, which rules out both ".." and a written
    // extension: "icons/axe" passes, "axe.png" does not.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ')) return false;
    return name.find("//") == std::string_view::npos;
}
}  // namespace

TextureLibrary::TextureLibrary(std::filesystem::path assetsDir, LogLine log, std::filesystem::path generated)
    : _assetsDir(std::move(assetsDir)), _generated(std::move(generated)), _log(std::move(log)) {
    // Must be the first entry, as id 0 stands for it everywhere. It gets an empty path so that
    // both vectors stay the same length.
    const unsigned char white[4] = {255, 255, 255, 255};
    _handles.push_back(Upload(1, 1, white));
    _files.emplace_back();
}

// Released entries hold 0, which glDeleteTextures ignores.
TextureLibrary::~TextureLibrary() { glDeleteTextures(GLsizei(_handles.size()), _handles.data()); }

GLuint TextureLibrary::Upload(int width, int height, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

std::uint32_t TextureLibrary::Find(std::string_view view) {
    if (view.empty()) return 0;
    // Failed names are found here too, with id 0, so a missing file is searched for and logged
    // once and not on each call.
    if (auto it = _byName.find(view); it != _byName.end()) return it->second;
    const std::string name(view);
    std::uint32_t id = 0;
    if (!IsSafeName(name)) {
        _log("Textures: \"" + name + "\" is not a texture name");
    } else {
        std::string why = "no such file";
        for (const std::filesystem::path& root : {_assetsDir / "textures", _assetsDir / "icons", _assetsDir, _generated}) {
            // An empty root would make the path relative to the working directory.
            if (root.empty()) continue;
            const std::filesystem::path path = root / (name + ".png");
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            // The first regular file found settles the search, even if it fails to load: later
            // folders are not tried. Clearing why then keeps the general message below from
            // reporting the same failure again.
            if ((id = Load(path, why))) break;
            _log("Textures: cannot load \"" + name + "\" from " + path.string() + " (" + why + "); drawing it plain");
            why.clear();
            break;
        }
        if (id == 0 && !why.empty())
            _log("Textures: cannot load \"" + name + "\" from textures/ or icons/ (" + why + "); drawing it plain");
    }
    // Keyed by name and not by file, so two names that lead to one picture load it twice under
    // separate ids.
    _byName.emplace(name, id);
    return id;
}

// A picture wider or taller than this, or a file larger than kMaxBytes, is refused before it
// is decoded: a damaged or hostile file must not take the memory of the game.
constexpr int kMaxSide = 4096;
constexpr std::uintmax_t kMaxBytes = 32u << 20;

// Both vectors grow together and only on success, so a failure uses up no id. The first picture
// loaded gets id 1.
std::uint32_t TextureLibrary::Load(const std::filesystem::path& path, std::string& why) {
    const GLuint texture = Decode(path, why);
    if (texture == 0) return 0;
    _handles.push_back(texture);
    _files.push_back(path);
    return std::uint32_t(_handles.size() - 1);
}

std::size_t TextureLibrary::Release() {
    std::size_t released = 0;
    // Starts at 1 because the white pixel has no file to come back from, and Reload falls back on
    // it.
    for (std::size_t id = 1; id < _handles.size(); ++id)
        if (_handles[id] != 0) {
            glDeleteTextures(1, &_handles[id]);
            _handles[id] = 0;
            ++released;
        }
    return released;
}

GLuint TextureLibrary::Reload(std::uint32_t id) {
    // A lost file has an empty path, so later requests for its id return the white pixel here
    // without touching the disk or the log.
    if (id >= _files.size() || _files[id].empty()) return _handles[0];
    std::string why;
    _handles[id] = Decode(_files[id], why);
    if (_handles[id] != 0) return _handles[id];
    // Gone or damaged since it was first read: plain from now on, said once.
    _log("Textures: cannot load " + _files[id].string() + " again (" + why + "); drawing it plain");
    _files[id].clear();
    return _handles[0];
}

GLuint TextureLibrary::Decode(const std::filesystem::path& path, std::string& why) {
    // Read through the file layer: a plain file only, never blocking, its size checked first.
    const engine::FileRead read = engine::ReadAsset(path, path.string());
    if (read.status != engine::FileRead::Status::Read) {
        why = read.error;
        return 0;
    }
    if (read.text.size() > kMaxBytes) {
        why = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return 0;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.text.data());
    // The size check above keeps this within an int.
    const int size = int(read.text.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the picture's header, so the side limit applies before memory is taken for
    // pixels. At 4096 x 4096 with four bytes each, that is at most 64 MiB.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return 0;
    }
    if (w > kMaxSide || h > kMaxSide) {
        why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " + std::to_string(kMaxSide) + " a side";
        return 0;
    }
    // Texture coordinates count v upwards, image rows go downwards.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, which is the layout Upload expects;
    // channels still reports the file's own count.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return 0;
    }
    const GLuint texture = Upload(w, h, pixels);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace app
