/*
 * Tests the decoding of UTF-8 text into code points, and the finding and loading of font files,
 * including files that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/render/Font.h"
#include "support/TestHost.h"

namespace {

TEST(Font, DecodesUtf8AndReplacesBadBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // The "\xFF" literal stands apart from the "a" because the hex escape would otherwise take the
    // letter as another digit. In the last case only the bad lead byte is replaced, so the "("
    // after it survives.
    for (const Case& c : {Case{"Ab", U"Ab"}, {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"}, {"\xE2\x82\xAC", U"\u20AC"},
                          {"\xF0\x9F\x8C\xB1", U"\U0001F331"}, {"\xC3", U"?"}, {"\xFF" "a", U"?a"},
                          {"\xE2\x28\xA1", U"?(?"}}) {
        std::u32string got;
        // NextCodePoint itself moves i forward, also past bad bytes; otherwise this loop would not
        // end.
        for (std::size_t i = 0; i < c.text.size();) got += app::Font::NextCodePoint(c.text, i);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(Font, LoadsTheSystemFontAndRefusesOthers) {
    const auto file = app::FindFont(std::nullopt);
    ASSERT_TRUE(file) << "fonts-dejavu-core is installed by scripts/install-deps";
    std::string error;
    auto font = app::Font::Load(*file, 18, error);
    ASSERT_TRUE(font) << error;
    EXPECT_GT(font->Width("Homestead"), font->Width("Home"));
    EXPECT_EQ(font->Width("\xE2\x82\xAC"), font->Width("?")) << "outside the baked range draws as ?";

    test::TempDir dir;
    std::ofstream(dir.Path() / "bad.ttf") << "not a font at all";
    for (const auto& bad : {dir.Path() / "bad.ttf", dir.Path() / "missing.ttf"}) {
        error.clear();
        EXPECT_FALSE(app::Font::Load(bad, 18, error));
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
    // A path given explicitly comes back as it is, although no such file was created.
    EXPECT_EQ(app::FindFont(dir.Path() / "mine.ttf"), dir.Path() / "mine.ttf");
}

}  // namespace
