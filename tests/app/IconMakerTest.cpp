#include <gtest/gtest.h>

#include <fstream>

#include <stb_image.h>

#include "app/render/IconMaker.h"
#include "app/render/Image.h"
#include "app/render/ModelLibrary.h"
#include "app/render/Renderer.h"
#include "app/render/TextureLibrary.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kItems = R"({"definitions": [
    {"kind": "SimItemDefinition", "name": "Ruby", "displayName": "Ruby", "icon": "icons/ruby", "maxStack": 5,
     "guid": "00000000-0000-4000-8000-000000000001"},
    {"kind": "SimItemDefinition", "name": "Ghost", "displayName": "Ghost", "icon": "icons/ghost", "maxStack": 5,
     "guid": "00000000-0000-4000-8000-000000000002"},
    {"kind": "SimItemDefinition", "name": "Drawn", "displayName": "Drawn", "icon": "icons/drawn", "maxStack": 5,
     "guid": "00000000-0000-4000-8000-000000000003"},
    {"kind": "SimItemDefinition", "name": "Grove", "displayName": "Grove", "icon": "icons/grove", "maxStack": 1,
     "iconModel": "stages/Grown", "guid": "00000000-0000-4000-8000-000000000004"}]})";

std::string Cube(const char* color) {
    return std::string(R"({"name": "Ruby", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": )") +
           color + "}}]}";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::u8vec4 At(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

Picture Read(const fs::path& file) {
    Picture p;
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (data) p.rgba.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 4);
    stbi_image_free(data);
    return p;
}

// Each Prepare is a fresh start of the game on the same assets and data folders.
class IconMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
        ASSERT_TRUE(window) << error;
        Write("items/Items.json", kItems);
        Write("templates/items/Ruby.json", Cube(R"([0.9, 0.1, 0.1, 1])"));
        Write("templates/items/Ghost.json", "{not json");
        // What grows at run time draws nothing at first; its chosen icon model does.
        Write("templates/items/Grove.json", R"({"name": "Grove"})");
        Write("templates/stages/Grown.json", Cube(R"([0.1, 0.8, 0.2, 1])"));
        Write("scenes/Empty.json", R"({"objects": []})");
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((assets.Path() / relative).parent_path());
        std::ofstream(assets.Path() / relative, std::ios::binary) << text;
    }
    void Prepare(const char* icon) {
        auto host = test::MakeTestHost(assets.Path(), data.Path(), 1);
        ASSERT_TRUE(host->LoadScene("Empty"));
        {
            app::TextureLibrary textures(assets.Path(), [](const std::string&) {});
            app::ModelLibrary models(assets.Path(), [](const std::string&) {});
            app::Renderer renderer(textures);
            app::IconMaker icons(*host, renderer, models, textures);
            icons.Prepare(icon);
        }
        host->Shutdown();
    }
    fs::path Made(const char* name) { return data.Path() / "generated" / "icons" / (std::string(name) + ".png"); }

    std::unique_ptr<app::Window> window;
    test::TempDir assets, data;
};

// The item's own model, centred on a transparent square; made once, made again when the
// model changes.
TEST_F(IconMakerTest, RendersTheItemsModelAndRebuildsWhenItChanges) {
    Prepare("icons/ruby");
    Picture icon = Read(Made("ruby"));
    ASSERT_EQ(icon.width, app::IconMaker::kSize);
    const glm::u8vec4 centre = icon.At(icon.width / 2, icon.height / 2), corner = icon.At(1, 1);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, centre.g + 60) << "the ruby's red";
    EXPECT_EQ(corner.a, 0) << "nothing behind the thing";

    const auto made = fs::last_write_time(Made("ruby"));
    Prepare("icons/ruby");
    EXPECT_EQ(fs::last_write_time(Made("ruby")), made) << "kept while the model is the same";

    Write("templates/items/Ruby.json", Cube(R"([0.1, 0.2, 0.9, 1])"));
    Prepare("icons/ruby");
    icon = Read(Made("ruby"));
    const glm::u8vec4 blue = icon.At(icon.width / 2, icon.height / 2);
    EXPECT_GT(blue.b, blue.r + 60) << "made again from the changed model";
}

// An item whose own model draws nothing at first is drawn from the model it names for its icon.
TEST_F(IconMakerTest, AnItemThatGrowsItsLooksIsDrawnFromItsChosenModel) {
    Prepare("icons/grove");
    const Picture icon = Read(Made("grove"));
    ASSERT_GT(icon.width, 0);
    const glm::u8vec4 centre = icon.At(icon.width / 2, icon.height / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.g, centre.r + 60) << "the grown stage's green, not a crate";
}

// A model that cannot be read still gives the item an icon (a crate); a hand-drawn picture
// wins, and a name that is no item's icon is left alone.
TEST_F(IconMakerTest, FallsBackToACrateAndLeavesHandDrawnPicturesAlone) {
    Prepare("icons/ghost");
    const Picture crate = Read(Made("ghost"));
    ASSERT_GT(crate.width, 0);
    const glm::u8vec4 centre = crate.At(crate.width / 2, crate.height / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, centre.b) << "wood brown";

    Write("icons/drawn.png", "");
    Prepare("icons/drawn");
    Prepare("icons/nobody");
    EXPECT_FALSE(fs::exists(Made("drawn")));
    EXPECT_FALSE(fs::exists(Made("nobody")));
}

// A texture that is damaged or absurdly large is refused with one line naming it, and the
// surface is drawn plain.
TEST_F(IconMakerTest, DamagedOrHugeTexturesGiveOneLineAndAPlainSurface) {
    Write("textures/broken.png", "not a picture");
    // A PNG header that claims 100 000 pixels a side: refused before any pixel is decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    Write("textures/huge.png", huge + std::string(16, '\0'));
    std::vector<std::string> lines;
    app::TextureLibrary textures(assets.Path(), [&](const std::string& l) { lines.push_back(l); });
    for (const char* name : {"broken", "huge", "missing"}) {
        lines.clear();
        EXPECT_EQ(textures.Find(name), 0u) << name;
        EXPECT_EQ(textures.Find(name), 0u) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
}

}  // namespace
