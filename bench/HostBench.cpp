/*
 * Times filling a fresh host with objects copied from one template. The scene and template are
 * small JSON files written to a temporary folder, which the host takes as its assets; each
 * iteration builds a host, loads the empty scene, then times only the instantiations and one
 * frame.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/Bootstrap.h"
#include "engine/scene/Host.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/Template.h"

namespace {

class Marker : public engine::Component {
    HOMESTEAD_COMPONENT(Marker)
public:
    // The strings are the keys under "fields" in Tuft.json, so a rename must be made in both
    // places.
    static void Declare(engine::Declaration<Marker>& d) {
        d.Field("value", &Marker::value).Field("size", &Marker::size).Field("label", &Marker::label);
    }
    float value = 0;
    glm::vec2 size{1, 1};
    std::string label;
};

struct BenchAssets {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "homestead-bench-assets";
    BenchAssets() {
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "scenes");
        // Each temporary stream closes at the end of its statement, so the file is complete before
        // a host reads it.
        std::ofstream(dir / "templates" / "Tuft.json") << R"({"name": "Tuft",
            "components": [{"type": "Marker", "fields": {"value": 2, "size": [1, 1], "label": "grass"}}],
            "children": [{"name": "Model", "scale": [0.3, 0.5, 0.3]}]})";
        std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
    }
};

// What one object made from a small template costs the host: the copy, the creation step
// and the start step. World generation makes hundreds of thousands of these.
void BM_InstantiateTemplate(benchmark::State& state) {
    static BenchAssets assets;
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::HostConfig config;
        config.assetsDir = assets.dir;
        config.logToFile = false;
        auto host = app::MakeHost(config);
        host->GetLog().SetEchoToStderr(false);
        // Registered before the template that names this type is fetched.
        host->GetTypes().Add<Marker>();
        host->LoadScene("Empty");
        std::string error;
        engine::TemplateRef tuft = host->GetTemplates().Get("Tuft", error);
        state.ResumeTiming();
        // Rows of 1024 along x: i = 1025 lands at (1, 0, 1).
        for (int i = 0; i < n; ++i) host->Instantiate(tuft, {float(i % 1024), 0, float(i / 1024)});
        host->Frame(1 / 60.0f);
        state.PauseTiming();
        host.reset();
        // The timer must be running again when the iteration ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
