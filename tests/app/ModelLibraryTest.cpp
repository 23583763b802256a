/*
 * Feeds JSON to the model parser, with no files or window, and checks the parts it returns or the
 * exact message it gives on refusal.
 */
#include <gtest/gtest.h>

#include "app/render/ModelLibrary.h"

namespace {

TEST(ModelLibrary, ReadsPartsAndNamesWhatIsWrong) {
    std::string error;
    const auto tree = app::ModelLibrary::Parse(engine::Json::parse(R"({"parts": [
        {"mesh": "Cylinder", "position": [0, 1, 0], "scale": [0.2, 0.5, 0.2], "color": [0.4, 0.3, 0.1, 1]},
        {"mesh": "Sphere", "euler": [0, 90, 0]}]})"),
                                               error);
    ASSERT_TRUE(tree) << error;
    ASSERT_EQ(tree->size(), 2u);
    EXPECT_EQ((*tree)[0].mesh, app::Primitive::Cylinder);
    // Scale comes before position: the point at y = 1 shrinks to 0.5, then moves up 1 to 1.5. The
    // other order would give (1 + 1) * 0.5 = 1.
    EXPECT_EQ((*tree)[0].local * glm::vec4(0, 1, 0, 1), glm::vec4(0, 1.5f, 0, 1));
    EXPECT_EQ((*tree)[0].color, glm::vec4(0.4f, 0.3f, 0.1f, 1));
    // A part without a color is white.
    EXPECT_EQ((*tree)[1].color, glm::vec4(1));
    // With w = 0 this is a direction, which a position would not shift; the rotation's sine and
    // cosine round, hence the tolerance.
    const glm::vec4 turned = (*tree)[1].local * glm::vec4(0, 0, 1, 0);  // forward turns to +x
    EXPECT_NEAR(turned.x, 1, 1e-5f);

    struct Case {
        const char* json;
        const char* error;
    };
    // Messages are compared whole, and the part's index in them counts from zero.
    for (const Case& c : {Case{R"([])", "expected {\"parts\": [...]}"},
                          {R"({"parts": [{"position": [0, 0, 0]}]})", "parts[0]: mesh: expected a mesh name"},
                          {R"({"parts": [{"mesh": "Cube"}, {"mesh": "Teapot"}]})", "parts[1]: mesh: unknown mesh \"Teapot\""},
                          {R"({"parts": [{"mesh": "Cube", "scale": [1, 2]}]})", "parts[0]: scale: expected 3 numbers"},
                          {R"({"parts": [{"mesh": "Cube", "color": [1, 0, 0, "a"]}]})", "parts[0]: color: expected 4 numbers"},
                          {R"({"parts": [{"mesh": "Cube", "colour": [1, 0, 0, 1]}]})", "parts[0]: unknown member \"colour\""}}) {
        error.clear();
        EXPECT_FALSE(app::ModelLibrary::Parse(engine::Json::parse(c.json), error)) << c.json;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
