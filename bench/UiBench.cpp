#include <benchmark/benchmark.h>

#include "app/Bootstrap.h"
#include "Goals.h"
#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace {

// The question build mode asks every frame, "is the pointer over the interface?", on a
// screen of 40 buttons in 4 panels, beside a world of n objects (each with a child).
void BM_PointerOverInterface(benchmark::State& state) {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    const int world = int(state.range(0));
    for (int i = 0; i < world; ++i) host->CreateObject("Child", &host->CreateObject("Plant"));
    engine::GameObject& canvas = host->CreateObject("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    for (int p = 0; p < 4; ++p) {
        engine::GameObject& panel = host->CreateObject("Panel", &canvas);
        auto& rect = panel.AddComponent<engine::UiRect>();
        rect.size = {200, 400};
        rect.position = {-450.0f + 300.0f * float(p), 0};
        for (int b = 0; b < 10; ++b) {
            engine::GameObject& button = host->CreateObject("Button", &panel);
            button.AddComponent<engine::UiRect>().position = {0, -180.0f + 40.0f * float(b)};
            button.AddComponent<engine::UiImage>();
            button.AddComponent<engine::UiButton>();
        }
    }
    host->Frame(1 / 60.0f);
    engine::Input& input = host->GetInput();
    input.SetPointer({10, 10});  // over nothing: the whole interface is looked at
    for (auto _ : state) benchmark::DoNotOptimize(input.PointerOverInterface());
}
BENCHMARK(BM_PointerOverInterface)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A large world must not make the interface's pointer test slower.
const bool kGoal = bench::AddGoal({"pointer test independent of the world", "BM_PointerOverInterface/10000",
                                   "BM_PointerOverInterface/0", 2.0});

}  // namespace
