// A stored-settings file from outside. What loads must survive a flush and a reload unchanged.
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzHost host({"scenes"});
    const auto file = host.DataDir() / "fuzz-settings.txt";
    std::filesystem::remove_all(host.DataDir());
    host.WriteData("fuzz-settings.txt", fuzz::Text(data, size));
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::Settings settings(file, log);
    // A change and its undoing, so that the flush writes what was loaded.
    settings.SetInt("fuzz", settings.GetInt("fuzz") + 1);
    settings.SetInt("fuzz", settings.GetInt("fuzz") - 1);
    const auto expected = settings.Sorted();
    if (!settings.Flush()) __builtin_trap();
    engine::Settings again(file, log);
    if (again.Sorted() != expected) __builtin_trap();
    return 0;
}
