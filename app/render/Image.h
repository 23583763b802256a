#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace app {

// RGBA pixels, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const;

    // What the current GL framebuffer holds (its back buffer before the swap), opaque unless
    // its alpha is asked for.
    static Image ReadFramebuffer(glm::ivec2 size, bool keepAlpha = false);
    // Writes a PNG; false with error set when the file cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace app
