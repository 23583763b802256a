#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/render/Image.h"

namespace test {

// A PNG read back as RGBA; nothing, with error set, when it cannot be read.
std::optional<app::Image> ReadPng(const std::filesystem::path& file, std::string& error);

// How far two pictures of one size are apart: the mean difference of a colour channel
// (0 to 255) and the share of pixels with a channel off by more than 32.
struct PictureDifference {
    double meanChannel = 0;
    double farPixels = 0;
};
PictureDifference Compare(const app::Image& a, const app::Image& b);

// The picture shrunk by a whole factor, each pixel the mean of its block.
app::Image Shrink(const app::Image& image, int factor);

}  // namespace test
