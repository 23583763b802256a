#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <epoxy/gl.h>

#include "app/window/Window.h"
#include "app/PictureCompare.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// The window's context is the one asked for: OpenGL ES where HOMESTEAD_GLES asks it of every
// window (the suite's second pass), desktop OpenGL otherwise.
TEST(Window, OpensTheContextAsked) {
    std::string error;
    auto window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    const char* env = std::getenv("HOMESTEAD_GLES");
    EXPECT_EQ(window->Gles(), env && std::string(env) == "1");
    EXPECT_EQ(bool(epoxy_is_desktop_gl()), !window->Gles());
    EXPECT_GE(epoxy_gl_version(), window->Gles() ? 30 : 33);
}

// The game drawn by the binary offscreen, on one context or the other.
app::Image Screenshot(const fs::path& dir, const std::string& name, const std::string& args) {
    const fs::path data = dir / ("data-" + name), picture = dir / (name + ".png");
    fs::create_directories(data);
    // A returning player: consent given and a farmer chosen, so the farm shows under the title.
    std::ofstream(data / "settings.txt") << "homestead-settings 1\ngdpr_accept\t1\ncharacter_selected\t1\nend 2\n";
    const std::string command = std::string(HOMESTEAD_BINARY) + " --screenshot " + picture.string() +
                                " --size 320x180 --frames 20 --data-dir " + data.string() + " " + args;
    EXPECT_TRUE(test::RunLogged(command, dir / (name + ".log")));
    std::string error;
    auto image = test::ReadPng(picture, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : app::Image{};
}

// One set of shaders on both APIs: the farm and a test scene come out the same on desktop
// OpenGL 3.3 and on OpenGL ES 3.0, but for rounding.
TEST(Gles, DrawsTheSamePicturesAsDesktopOpenGl) {
    test::TempDir dir;
    const std::string snapshot = std::string("--assets ") + HOMESTEAD_TEST_DATA_DIR + " --scene Snapshot";
    for (const auto& [name, args] : {std::pair{"farm", std::string()}, std::pair{"snapshot", snapshot}}) {
        const app::Image desktop = Screenshot(dir.Path(), std::string(name) + "-gl", args);
        const app::Image es = Screenshot(dir.Path(), std::string(name) + "-gles", args + " --gles");
        ASSERT_EQ(desktop.width, 320);
        const test::PictureDifference d = test::Compare(desktop, es);
        EXPECT_LT(d.meanChannel, 1.0) << name;
        EXPECT_LT(d.farPixels, 0.005) << name;
    }
}

}  // namespace
