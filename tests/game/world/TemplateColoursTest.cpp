#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/data/Json.h"

namespace {

namespace fs = std::filesystem;

// Build mode tints a placed object's materials white; content that painted its colour into a
// material would turn white with it. Every shipped template paints with the renderer's own
// colour, so a material of its own colour is only there to carry a texture.
TEST(TemplateColours, NoShippedTemplatePaintsThroughAMaterial) {
    int renderers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOMESTEAD_ASSETS_DIR) / "templates")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const engine::Json root = engine::Json::parse(in);
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& o) {
            for (const engine::Json& c : o.value("components", engine::Json::array())) {
                if (c.value("type", "") != "MeshRenderer") continue;
                ++renderers;
                for (const engine::Json& m : c.value("fields", engine::Json::object()).value("materials", engine::Json::array())) {
                    const bool coloured = m.contains("color") && m["color"] != "#ffffff" &&
                                          m["color"] != engine::Json::array({1, 1, 1, 1});
                    EXPECT_FALSE(coloured && !m.contains("mainTexture"))
                        << entry.path().lexically_relative(HOMESTEAD_ASSETS_DIR) << ": " << o.value("name", "") << " paints "
                        << m["color"] << " through its material";
                }
            }
            for (const engine::Json& child : o.value("children", engine::Json::array())) walk(child);
        };
        walk(root);
    }
    EXPECT_GT(renderers, 100) << "the templates were found";
}

}  // namespace
