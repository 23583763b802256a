// A replay file or problem report from outside. Whatever it holds, reading it must end in a
// replay or an error; a replay read must only name files inside the data directory.
#include "engine/data/JsonText.h"
#include "engine/input/Replay.h"
#include "fuzz/FuzzHost.h"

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
        if (!engine::Replay::IsDataPath(path) || path.find("..") == 0) __builtin_trap();
    return 0;
}
