#include "app/render/TextureLibrary.h"

#include <cctype>
#include <cstdint>

#include <stb_image.h>

#include "engine/io/PlainFile.h"

namespace app {

namespace {
// Asset names are plain words joined by '/'; nothing may climb out of textures/.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ')) return false;
    return name.find("//") == std::string_view::npos;
}
}  // namespace

TextureLibrary::TextureLibrary(std::filesystem::path assetsDir, LogLine log)
    : _assetsDir(std::move(assetsDir)), _log(std::move(log)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    _handles.push_back(Upload(1, 1, white));
}

TextureLibrary::~TextureLibrary() { glDeleteTextures(GLsizei(_handles.size()), _handles.data()); }

GLuint TextureLibrary::Upload(int width, int height, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

std::uint32_t TextureLibrary::Find(std::string_view view) {
    if (view.empty()) return 0;
    if (auto it = _byName.find(view); it != _byName.end()) return it->second;
    const std::string name(view);
    std::uint32_t id = 0;
    if (!IsSafeName(name)) {
        _log("Textures: \"" + name + "\" is not a texture name");
    } else {
        int w = 0, h = 0, channels = 0;
        // Texture coordinates count v upwards, image rows go downwards.
        stbi_set_flip_vertically_on_load(1);
        unsigned char* pixels = nullptr;
        std::filesystem::path path;
        std::string why = "no such file";
        for (const char* folder : {"textures", "icons"}) {
            path = _assetsDir / folder / (name + ".png");
            const engine::FileRead read = engine::ReadAsset(path, path.string());
            if (read.status == engine::FileRead::Status::Failed) why = read.error;
            if (read.status != engine::FileRead::Status::Read || read.text.size() > std::size_t(INT32_MAX)) continue;
            pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(read.text.data()), int(read.text.size()),
                                           &w, &h, &channels, 4);
            if (pixels) break;
            why = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        }
        if (pixels) {
            _handles.push_back(Upload(w, h, pixels));
            stbi_image_free(pixels);
            id = std::uint32_t(_handles.size() - 1);
        } else {
            _log("Textures: cannot load \"" + name + "\" from textures/ or icons/ (" + why + ")");
        }
    }
    _byName.emplace(name, id);
    return id;
}

}  // namespace app
