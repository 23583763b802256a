// A template file from outside: made into an object by a scene, twice (the second from the
// loaded prototype). Templates are kept for a host's life, so each input gets a fresh host.
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzHost host({"templates", "scenes"});
    host.WriteAsset("templates/Fuzz.json", fuzz::Text(data, size));
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "A", "template": "Fuzz"}, {"name": "B", "template": "Fuzz"}]})");
    host->LoadScene("S");
    host.Run(3);
    return 0;
}
