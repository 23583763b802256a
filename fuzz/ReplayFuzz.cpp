// A replay file or problem report from outside. Whatever it holds, reading it must end in a
// replay or an error; a replay read must only name files inside the data directory.
#include <filesystem>

#include "engine/data/JsonText.h"
#include "engine/input/Replay.h"
#include "fuzz/FuzzHost.h"

namespace {
// Relative, and no part of it climbs out ("..ves" is a name like any other, ".." is not).
bool StaysInside(const std::string& path) {
    const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    return p.is_relative() && (p.empty() || *p.begin() != "..");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const engine::Json j = engine::ParseJsonText(fuzz::Text(data, size), &why);
    if (j.is_discarded()) return 0;
    std::string error;
    const auto replay = engine::Replay::Parse(j.is_object() && j.contains("replay") ? j["replay"] : j, error);
    if (!replay) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [path, text] : replay->files)
        if (!engine::Replay::IsDataPath(path) || !StaysInside(path)) __builtin_trap();
    return 0;
}
