#include "engine/data/JsonText.h"

namespace engine {

namespace {
// The offset of the first bracket that opens deeper than the limit, or npos. Brackets inside
// strings do not count; the scan is cheap next to the parse.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}
}  // namespace

Json ParseJsonText(std::string_view text, std::string* error) {
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " + std::to_string(at + 1);
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        // The parser's words are "number overflow parsing '1e400'"; keep the number only.
        if (error) {
            const std::string what = e.what();
            const std::size_t open = what.find('\''), close = what.rfind('\'');
            *error = std::string(kNumberOutOfRange) +
                     (open != std::string::npos && close > open ? ": " + what.substr(open + 1, close - open - 1) : "");
        }
        return Json(Json::value_t::discarded);
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return Json(Json::value_t::discarded);
    }
}

}  // namespace engine
