#include "SimulationFixture.h"

namespace test {

void SimulationTest::Load(const std::string& objects, bool withClock, float skyTime) {
    const std::string clock = withClock ? R"({"type": "TickManager", "fields": {"globalManager": "systems"}},)" : "";
    host.WriteAsset("scenes/Sim.json", R"({"objects": [)" + objects + R"(
      {"id": "systems", "name": "Systems", "components": [)" + clock + R"(
        {"type": "GlobalManager", "fields": {"skyRenderer": "sky", "growthManager": "systems"}},
        {"type": "GrowthManager", "fields": {"_global": "systems"}}]},
      {"id": "sky", "name": "Sky", "components": [
        {"type": "SkyRenderer", "fields": {"progressTime": false, "startTime": )" + std::to_string(skyTime) + R"(}}]}]})");
    // A running scene is replaced at the end of a frame; the new one starts in the next.
    const bool replacing = !host->GetSceneName().empty();
    ASSERT_TRUE(host->LoadScene("Sim"));
    host.Run(replacing ? 2 : 1);  // start steps: plants and trees register
}

void SimulationTest::Ticks(int n) {
    for (int i = 0; i < n; ++i) {
        Global().Tick();
        host.Run(1);
    }
}

}  // namespace test
