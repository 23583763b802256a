#pragma once
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace engine {

// Copying, comparing and destroying a JSON value all recurse along its nesting, so text from
// outside that nests without end would run the stack out long after it parsed. No file of
// ours comes near this depth.
constexpr int kMaxJsonDepth = 256;

// How ParseJsonText's error begins for a number no double holds (1e400): such text looks
// fine to the eye, so readers name this fault rather than saying the file is no JSON.
inline constexpr std::string_view kNumberOutOfRange = "a number is out of range";

// Parses text that came from outside (a file). Returns a discarded value when the text is no
// JSON or nests deeper than kMaxJsonDepth; error, when given, then says which and where.
Json ParseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace engine
