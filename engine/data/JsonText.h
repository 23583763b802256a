#pragma once
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace engine {

// Copying, comparing and destroying a JSON value all recurse along its nesting, so text from
// outside that nests without end would run the stack out long after it parsed. No file of
// ours comes near this depth.
constexpr int kMaxJsonDepth = 256;

// Parses text that came from outside (a file). Returns a discarded value when the text is no
// JSON or nests deeper than kMaxJsonDepth; error, when given, then says which and where.
Json ParseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace engine
