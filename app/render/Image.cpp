#include "app/render/Image.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/AtomicFile.h"

namespace app {

glm::u8vec4 Image::At(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image Image::ReadFramebuffer(glm::ivec2 size, bool keepAlpha) {
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; files and screens start at the top.
    const std::size_t row = std::size_t(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + std::size_t(y) * row;
        std::uint8_t* b = image.rgba.data() + std::size_t(size.y - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    // The picture is opaque whatever the framebuffer kept in alpha.
    if (!keepAlpha)
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Image::WritePng(const std::filesystem::path& file, std::string& error) const {
    // Encoded in memory, then written like every file of the game: atomically, never through
    // a link or into a pipe left in the picture's place.
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (width <= 0 || height <= 0 || !stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode the picture for " + file.string();
        return false;
    }
    if (const std::string why = engine::WriteFileAtomically(engine::FileSystem::Real(), file, png); !why.empty()) {
        error = "cannot write the picture to " + file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace app
