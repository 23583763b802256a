/*
 * Checks that a Guid parses only from the 36-character dashed form, prints in lowercase, and
 * repeats for an equally seeded generator.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "platform/inventory/Guid.h"

namespace {

using platform::Guid;

TEST(Guid, TextFormRoundTripsAndRejectsAnythingElse) {
    const auto g = Guid::Parse("3F2504E0-4f89-41d3-9a0c-0305e82c3301");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ToString(), "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    EXPECT_EQ(g->High(), 0x3f2504e04f8941d3ULL);
    EXPECT_EQ(Guid::Parse(g->ToString()), g);
    // The last three are 36 characters long like a valid Guid, so a length check alone would let
    // them through.
    for (const char* bad : {"", "3f2504e0-4f89-41d3-9a0c-0305e82c330", "3f2504e0-4f89-41d3-9a0c-0305e82c33011",
                            "3f2504e04f89-41d3-9a0c-0305e82c3301-", "3f2504e0-4f89-41d3-9a0c-0305e82c330g",
                            "{3f2504e0-4f89-41d3-9a0c-0305e82c33}"})
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
}

TEST(Guid, RandomOnesAreVersionFourAndFollowTheSeed) {
    engine::Random a(7), b(7);
    const Guid first = Guid::NewRandom(a);
    EXPECT_EQ(first, Guid::NewRandom(b));
    const Guid second = Guid::NewRandom(a);
    EXPECT_NE(first, second);
    for (const Guid& g : {first, second}) {
        // Index 14 opens the third group, the version digit; index 19 opens the fourth, whose top
        // bits 10 allow only 8, 9, a or b.
        const std::string text = g.ToString();
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    }
}

}  // namespace
