// A character's saved position (saves/Player.json) from outside, read at scene start.
#include "fuzz/SaveFarm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SaveFarm farm;
    farm.Play("Player.json", fuzz::Text(data, size));
    return 0;
}
