#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace app {

// A TrueType font baked once at one pixel height into a single-channel atlas (Latin-1).
// The atlas's last rows are solid, so plain rectangles draw from the same texture as text.
class Font {
public:
    static constexpr int kAtlasSize = 512;
    static constexpr int kFirstChar = 32, kCharCount = 224;

    // Nothing, with error set, when the file cannot be read or is no font.
    static std::optional<Font> Load(const std::filesystem::path& file, float pixelHeight, std::string& error);
    // A font without glyphs, for when none can be found: rectangles still draw, text does not.
    static Font Blank(float pixelHeight);

    struct Glyph {
        glm::vec2 min, max;      // screen offsets from the pen, y down
        glm::vec2 uvMin, uvMax;
    };
    // The glyph of a code point (outside the baked range: '?') with the pen moved on.
    Glyph Place(char32_t codePoint, glm::vec2& pen) const;
    float Width(std::string_view utf8) const;
    float PixelHeight() const { return _pixelHeight; }
    float LineHeight() const { return _pixelHeight * 1.25f; }
    float Ascent() const { return _pixelHeight * 0.8f; }
    glm::vec2 SolidUv() const;
    const std::vector<unsigned char>& Atlas() const { return _atlas; }  // kAtlasSize x (kAtlasSize + 4)
    static constexpr int AtlasHeight() { return kAtlasSize + 4; }

    // Decodes one code point of utf8 at i (a bad byte gives '?') and moves i on.
    static char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    float _pixelHeight = 0;
    std::vector<unsigned char> _atlas;
    std::array<Baked, kCharCount> _chars{};
};

// The font to draw with: the given file when there is one, else DejaVu Sans where Debian's
// fonts-dejavu-core puts it, or under the XDG data folders.
std::optional<std::filesystem::path> FindFont(const std::optional<std::filesystem::path>& preferred);

}  // namespace app
