/*
 * Reads a recorded session from JSON into a Replay, stopping with a message at the first part that
 * does not fit. The version is judged before the other fields, so a replay of another version is
 * reported as that and not as damaged. The helpers append straight into the Replay and can leave
 * it half filled when they fail, which does no harm because Parse then drops it. The events come
 * last, read by InputScript::Parse from the same JSON object.
 */
#include "engine/input/Replay.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t kMaximumFrames = 100'000'000;

// Unpacks runs of equal frames: [0.016666668, 600] becomes 600 entries of that length.
bool ReadFrames(const Json& frames, std::vector<float>& out) {
    if (!frames.is_array()) return false;
    for (const Json& run : frames) {
        if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_unsigned()) return false;
        const double seconds = run[0].get<double>();
        const std::uint64_t count = run[1].get<std::uint64_t>();
        // The limit is on the total over all runs. out never grows past kMaximumFrames, so the
        // subtraction cannot wrap: after 600 frames a run may add at most 99,999,400.
        if (!std::isfinite(seconds) || seconds < 0 || count > kMaximumFrames - out.size()) return false;
        out.insert(out.end(), count, float(seconds));
    }
    return true;
}

bool ReadTouchLayout(const Json& changes, std::vector<std::pair<std::uint64_t, float>>& out) {
    if (!changes.is_array()) return false;
    for (const Json& change : changes) {
        if (!change.is_array() || change.size() != 2 || !change[0].is_number_unsigned() || !change[1].is_number())
            return false;
        const double pixels = change[1].get<double>();
        if (!std::isfinite(pixels) || pixels < 0 || pixels > 16384) return false;
        out.emplace_back(change[0].get<std::uint64_t>(), float(pixels));
    }
    return true;
}

bool ReadFiles(const Json& files, std::map<std::string, std::string>& out) {
    if (!files.is_object()) return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // One key that is not a plain relative path, such as "../x", refuses the whole replay.
        if (!it.value().is_string() || !Replay::IsDataPath(it.key())) return false;
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}
}  // namespace

bool Replay::IsDataPath(std::string_view path) {
    if (path.empty() || path.size() > 256 || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "saves/Save.json" the first part ends at 5 and the next starts at 6; there find
        // gives npos, which min turns into the length 15, and start becomes 16 and ends the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        // An empty part is what a doubled slash, as in "a//b", leaves.
        if (part.empty() || part == "." || part == ".." ||
            !std::all_of(part.begin(), part.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.';
            }))
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<Replay> Replay::Parse(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("homesteadReplay")) {
        error = "not a replay (no \"homesteadReplay\" version)";
        return std::nullopt;
    }
    if (j["homesteadReplay"] != kVersion) {
        error = "a replay of version " + j["homesteadReplay"].dump() + "; this game plays version " + std::to_string(kVersion);
        return std::nullopt;
    }
    Replay r;
    // A missing "screen" becomes null here and fails the array test below.
    const Json& screen = j.value("screen", Json());
    if (!j.contains("seed") || !j["seed"].is_number_unsigned() || !j.contains("scene") || !j["scene"].is_string() ||
        !screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer()) {
        error = "needs \"seed\" (a whole number), \"scene\" (a name) and \"screen\" ([width, height])";
        return std::nullopt;
    }
    r.seed = j["seed"].get<std::uint64_t>();
    r.scene = j["scene"].get<std::string>();
    // Sizes out of range are pulled in, not refused: [0, 20000] becomes 1 by 16384.
    r.screen = {std::clamp(screen[0].get<int>(), 1, 16384), std::clamp(screen[1].get<int>(), 1, 16384)};
    if (!j.contains("frames") || !ReadFrames(j["frames"], r.frameTimes)) {
        error = "\"frames\" must be [[seconds, count], ...]";
        return std::nullopt;
    }
    if (!j.contains("files") || !ReadFiles(j["files"], r.files)) {
        error = "\"files\" must map paths inside the data directory to their texts";
        return std::nullopt;
    }
    if (j.contains("touchLayout") && !ReadTouchLayout(j["touchLayout"], r.touchLayout)) {
        error = "\"touchLayout\" must be [[frame, pixels], ...]";
        return std::nullopt;
    }
    auto script = InputScript::Parse(j, error);
    if (!script) return std::nullopt;
    r.script = std::move(*script);
    return r;
}

}  // namespace engine
