/*
 * Turns a TrueType file into a single-channel glyph atlas with metrics per character, then lays
 * out UTF-8 text against it. Load or Blank fills the atlas and the metrics that the other methods
 * read. Width passes each code point from NextCodePoint to Place, which moves a pen along.
 * FindFont only picks a path; reading and checking the file is left to Load.
 */
#include "app/render/Font.h"

#include <cstdlib>
#include <cstring>

#include <stb_truetype.h>

#include "engine/io/PlainFile.h"

namespace app {

std::optional<Font> Font::Load(const std::filesystem::path& file, float pixelHeight, std::string& error) {
    const engine::FileRead read = engine::ReadAsset(file, file.string());
    if (read.status != engine::FileRead::Status::Read) {
        error = read.status == engine::FileRead::Status::Missing ? "cannot read the font " + file.string() : read.error;
        return std::nullopt;
    }
    const std::vector<unsigned char> data(read.text.begin(), read.text.end());
    // The size is tested first, as the font count is read from the first 12 bytes.
    if (data.size() < 12 || stbtt_GetNumberOfFonts(data.data()) < 1) {
        error = file.string() + " is not a TrueType font";
        return std::nullopt;
    }
    Font font;
    font._pixelHeight = pixelHeight;
    font._atlas.assign(std::size_t(kAtlasSize) * AtlasHeight(), 0);
    std::array<stbtt_bakedchar, kCharCount> baked{};
    // Bakes into the first kAtlasSize rows only; a result of 0 or less means nothing fitted
    // or the font had no usable tables.
    const int rows = stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, font._atlas.data(), kAtlasSize, kAtlasSize,
                                          kFirstChar, kCharCount, baked.data());
    if (rows == 0) {
        error = file.string() + " could not be baked into a font atlas";
        return std::nullopt;
    }
    std::memset(font._atlas.data() + std::size_t(kAtlasSize) * kAtlasSize, 255, std::size_t(kAtlasSize) * 4);
    for (int i = 0; i < kCharCount; ++i)
        font._chars[i] = {baked[i].x0, baked[i].y0, baked[i].x1, baked[i].y1, baked[i].xoff, baked[i].yoff, baked[i].xadvance};
    return font;
}

// All metrics stay zero, so Place gives empty quads and Width gives 0, while the solid rows still
// serve SolidUv.
Font Font::Blank(float pixelHeight) {
    Font font;
    font._pixelHeight = pixelHeight;
    font._atlas.assign(std::size_t(kAtlasSize) * AtlasHeight(), 0);
    std::memset(font._atlas.data() + std::size_t(kAtlasSize) * kAtlasSize, 255, std::size_t(kAtlasSize) * 4);
    return font;
}

// v is 514/516, the middle of the four solid rows, so linear filtering never mixes in glyph
// texels.
glm::vec2 Font::SolidUv() const { return {0.5f / kAtlasSize, (kAtlasSize + 2.0f) / AtlasHeight()}; }

Font::Glyph Font::Place(char32_t codePoint, glm::vec2& pen) const {
    if (codePoint < char32_t(kFirstChar) || codePoint >= char32_t(kFirstChar + kCharCount)) codePoint = U'?';
    const Baked& b = _chars[codePoint - kFirstChar];
    Glyph g;
    // The pen stands on the baseline and y runs down, so yoff is negative for a glyph that rises
    // above it.
    g.min = pen + glm::vec2(b.xoff, b.yoff);
    g.max = g.min + glm::vec2(b.x1 - b.x0, b.y1 - b.y0);
    // u divides by 512 but v by 516, because the texture includes the solid rows.
    g.uvMin = {float(b.x0) / kAtlasSize, float(b.y0) / AtlasHeight()};
    g.uvMax = {float(b.x1) / kAtlasSize, float(b.y1) / AtlasHeight()};
    pen.x += b.xadvance;
    return g;
}

float Font::Width(std::string_view utf8) const {
    glm::vec2 pen(0);
    for (std::size_t i = 0; i < utf8.size();) Place(NextCodePoint(utf8, i), pen);
    return pen.x;
}

// Needs i < s.size(). Every path moves i on by at least one, so loops over a text end.
char32_t Font::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return U'?';
    }
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives '?' and then 'A'.
            ++i;
            return U'?';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

std::optional<std::filesystem::path> FindFont(const std::optional<std::filesystem::path>& preferred) {
    if (preferred) return preferred;
    std::vector<std::filesystem::path> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) roots.emplace_back(home);
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        // Without a further colon, end becomes the list's size and start then passes it, which
        // ends the loop; empty entries are skipped.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) roots.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    for (const auto& root : roots) {
        const auto candidate = root / "fonts" / "truetype" / "dejavu" / "DejaVuSans.ttf";
        // With an error code, a folder that cannot be examined counts as having no font instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace app
