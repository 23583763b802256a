/*
 * Checks that ParseJsonText reports bad or too deeply nested text through a discarded value and a
 * message, and accepts nesting up to the limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/JsonText.h"

namespace {

// Wraps inner in depth arrays, so a depth of 2 gives [[1]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

// Depth is counted on brackets outside strings only, and the limit itself still parses.
TEST(JsonText, RefusesTextNestedBeyondTheLimitAndNothingElse) {
    struct Case {
        std::string text;
        bool parses;
        const char* error;
    };
    const std::string brackets(1000, '[');
    // In the third case 255 arrays hold two nested objects, which makes 257 levels, so braces
    // count like square brackets. The escaped quote in the fifth must not end its string early.
    const Case cases[] = {
        {Nested(engine::kMaxJsonDepth), true, ""},
        {Nested(engine::kMaxJsonDepth + 1), false, "nested deeper than 256 levels at byte 257"},
        {Nested(engine::kMaxJsonDepth - 1, "{\"a\": {}}"), false, "nested deeper than 256 levels"},
        {"{\"a\": \"" + brackets + "\"}", true, ""},
        {"{\"a\": \"\\\"" + brackets + "\"}", true, ""},
        {"[1, 2", false, "parse error"},
        {"", false, "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        const engine::Json j = engine::ParseJsonText(c.text, &error);
        EXPECT_EQ(!j.is_discarded(), c.parses) << c.text.substr(0, 40);
        EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.text.substr(0, 40);
    }
}

}  // namespace
