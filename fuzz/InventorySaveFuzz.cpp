// A saved inventory (saves/Save.json) from outside, read at scene start into the bags.
#include "fuzz/SaveFarm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SaveFarm farm;
    farm.Play("Save.json", fuzz::Text(data, size));
    return 0;
}
