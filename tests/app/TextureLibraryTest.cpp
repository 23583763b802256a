#include <gtest/gtest.h>

#include "app/render/Image.h"
#include "app/render/TextureLibrary.h"
#include "app/window/Window.h"
#include "support/TestHost.h"

namespace {

// Let go when memory runs short, a texture comes back from its file when next drawn, under
// the same id; one whose file went meanwhile is drawn plain, said once.
TEST(TextureLibrary, ReleasedTexturesComeBackFromTheirFilesOrPlain) {
    std::string error;
    auto window = app::Window::Open({.size = {16, 16}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "textures");
    app::Image red{1, 1, {200, 10, 10, 255}};
    for (const char* name : {"kept", "lost"})
        ASSERT_TRUE(red.WritePng(assets.Path() / "textures" / (std::string(name) + ".png"), error)) << error;
    std::vector<std::string> lines;
    app::TextureLibrary textures(assets.Path(), [&](const std::string& line) { lines.push_back(line); });
    const std::uint32_t kept = textures.Find("kept"), lost = textures.Find("lost");
    ASSERT_NE(kept, 0u);
    ASSERT_NE(textures.Handle(kept), textures.Handle(0));

    EXPECT_EQ(textures.Release(), 2u);
    EXPECT_EQ(textures.Release(), 0u) << "nothing twice";
    std::filesystem::remove(assets.Path() / "textures" / "lost.png");
    EXPECT_EQ(textures.Find("kept"), kept);
    EXPECT_TRUE(glIsTexture(textures.Handle(kept)));
    EXPECT_NE(textures.Handle(kept), textures.Handle(0));
    EXPECT_EQ(textures.Handle(lost), textures.Handle(0));
    EXPECT_EQ(textures.Handle(lost), textures.Handle(0));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("lost.png"), std::string::npos) << lines[0];
}

}  // namespace
