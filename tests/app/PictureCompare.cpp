/*
 * Reads PNGs back and measures how far two pictures differ, for tests that compare drawn screens.
 * Shrink can bring pictures of different sizes to one size, which Compare needs; both work on RGBA
 * bytes, four to a pixel, row after row.
 */
#include "app/PictureCompare.h"

#include <cstdlib>

#include <stb_image.h>

namespace test {

std::optional<app::Image> ReadPng(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder expand grey or RGB files, so w * h * 4 bytes can be
    // copied whatever `channels` reports.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return std::nullopt;
    }
    app::Image image{w, h, std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * std::size_t(h) * 4)};
    stbi_image_free(pixels);
    return image;
}

PictureDifference Compare(const app::Image& a, const app::Image& b) {
    // Pictures of unequal size, or empty ones, count as wholly different, so a test with an upper
    // bound fails and nothing is divided by zero.
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return {255, 1};
    double sum = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            sum += d;
            most = std::max(most, d);
        }
        // A pixel counts once, by its worst colour channel: differences of 10, 40 and 5 add 55 to
        // the sum and one far pixel.
        far += most > 32 ? 1 : 0;
    }
    const double pixels = double(a.rgba.size() / 4);
    return {sum / (pixels * 3), double(far) / pixels};
}

app::Image Shrink(const app::Image& image, int factor) {
    // Whole division drops leftover columns and rows: a width of 10 shrunk by 4 gives 2, and the
    // last two columns are not read.
    app::Image out{image.width / factor, image.height / factor, {}};
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[(std::size_t(y * factor + dy) * std::size_t(image.width) +
                                           std::size_t(x * factor + dx)) * 4 + std::size_t(c)];
                out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t(sum / (factor * factor));
            }
    return out;
}

}  // namespace test
