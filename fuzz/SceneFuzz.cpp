// A scene file from outside: loaded, started and played for a few frames.
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzHost host({"scenes"});
    host.WriteAsset("scenes/Fuzz.json", fuzz::Text(data, size));
    host->LoadScene("Fuzz");
    host.Run(3);
    return 0;
}
