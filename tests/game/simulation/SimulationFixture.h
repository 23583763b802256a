#pragma once
#include <string>

#include <gtest/gtest.h>

#include "game/simulation/GlobalManager.h"
#include "game/simulation/GrowthManager.h"
#include "platform/sky/SkyRenderer.h"
#include "support/TestHost.h"

namespace test {

// A scene with the simulation's "Systems" object (registry and global manager, and the tick
// clock when asked for) and a held sky, plus the objects a test adds.
class SimulationTest : public ::testing::Test {
protected:
    // objects: further entries of the scene's "objects" array, each ending with a comma.
    void Load(const std::string& objects, bool withClock = false, float skyTime = 0.5f);
    void WriteTemplate(const std::string& name, const std::string& json) {
        host.WriteAsset("templates/" + name + ".json", json);
    }
    // A template "name" holding only an object of that name.
    void WriteModel(const std::string& name) { WriteTemplate(name, R"({"name": ")" + name + R"("})"); }

    Sim::GrowthManager& Registry() { return *host->Find("Systems")->GetComponent<Sim::GrowthManager>(); }
    Sim::GlobalManager& Global() { return *host->Find("Systems")->GetComponent<Sim::GlobalManager>(); }
    platform::SkyRenderer& Sky() { return *platform::SkyRenderer::Current(*host); }
    template <class T>
    T& Get(const std::string& object) {
        return *host->Find(object)->GetComponent<T>();
    }
    // Runs n daytime ticks of the registry, each followed by one frame.
    void Ticks(int n);

    TestHost host;
};

}  // namespace test
