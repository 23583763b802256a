/*
 * Pins down the day test, the tick clock and the set-up that a global manager performs when its
 * scene loads. Some tests call the day check directly on a held sky. Others load a scene with a
 * tick clock and run frames, and since ticks are not visible themselves, a plant's age serves as
 * the counter.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>

#include "SimulationFixture.h"
#include "game/items/SimItemDefinition.h"
#include "game/items/SimItemInstance.h"
#include "game/simulation/PlantGrowth.h"
#include "platform/inventory/InventorySystem.h"

namespace {

using ::testing::ElementsAre;

class GlobalManagerTest : public test::SimulationTest {};

TEST_F(GlobalManagerTest, DayIsTheFractionFromPointTwoToThreeQuartersInSinglePrecision) {
    struct Case {
        float skyTime;
        bool day;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both bounds count as day, and their nearest float neighbours outside do not. Whole days drop
    // out, so 3.5 is tested as 0.5. Negative times are not wrapped: -0.7 would become 0.3, which
    // is day, yet night is expected.
    const Case cases[] = {
        {0.2f, true},
        {std::nextafter(0.2f, 0.0f), false},
        {0.75f, true},
        {std::nextafter(0.75f, 1.0f), false},
        {3.5f, true},
        {1.0f, false},
        {-0.5f, false},
        {-0.7f, false},
        {nan, false},
        {std::numeric_limits<float>::infinity(), false},
        {3.0e9f, false},
    };
    Load("");
    for (const Case& c : cases) {
        // Starting from the opposite value means a check that leaves the flag untouched fails the
        // case.
        Global().isDay = !c.day;
        Sky().SetTime(c.skyTime);
        if (std::isnan(c.skyTime) || std::isinf(c.skyTime))
            EXPECT_EQ(Sim::GlobalManager::IsDayTime(c.skyTime), c.day) << c.skyTime;  // a sky refuses such times
        else {
            Global().CheckIsDay();
            EXPECT_EQ(Global().IsDay(), c.day) << c.skyTime;
        }
    }
}

TEST_F(GlobalManagerTest, CreationAsksForSixtyFramesPerSecondAndBindsTheGameItems) {
    // The factory is fetched before the load, so the binding made during the load has to reach
    // this same object.
    platform::ItemFactory& factory = host->FindSystem<platform::InventorySystem>()->Factory();
    Sim::SimItemDefinition apple;
    EXPECT_EQ(host->GetTime().targetFrameRate, -1);
    Load("");
    EXPECT_EQ(host->GetTime().targetFrameRate, 60);
    const auto made = factory.Create(apple, platform::Guid(1, 2));
    const auto* instance = dynamic_cast<const Sim::SimItemInstance*>(made.get());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->SimDefinition(), &apple);
}

// The clock's ticks show as growth of a plant that grows on every attempt.
TEST_F(GlobalManagerTest, FirstTickInTheFirstFrameThenEveryFiftiethOfASecond) {
    host.WriteAsset("scenes/Clock.json", R"({"objects": [
      {"name": "Plant", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 1000}}]},
      {"id": "systems", "name": "Systems", "components": [
        {"type": "TickManager", "fields": {"globalManager": "systems"}},
        {"type": "GlobalManager", "fields": {"skyRenderer": "sky", "growthManager": "systems"}},
        {"type": "GrowthManager", "fields": {"_global": "systems"}}]},
      {"id": "sky", "name": "Sky", "components": [{"type": "SkyRenderer", "fields": {"progressTime": false}}]}]})");
    ASSERT_TRUE(host->LoadScene("Clock"));
    auto& plant = *host->Find("Plant")->GetComponent<Sim::PlantGrowth>();
    std::vector<std::uint64_t> tickFrames;
    for (int frame = 1; frame <= 8; ++frame) {
        // The age is compared across single frames to find the ones that ticked; maxAge 1000 keeps
        // the plant from filling up and hiding a tick.
        const float before = plant.Growth().currentAge;
        host.Run(1, 50);  // 0.02 s frames
        if (plant.Growth().currentAge != before) tickFrames.push_back(host->GetTime().frameCount);
    }
    // Frame 1 at 0.02 s, then the first frame at or after 0.07 s (frame 4 at 0.08 s), and so on.
    EXPECT_THAT(tickFrames, ElementsAre(1u, 4u, 7u));
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST_F(GlobalManagerTest, NightTicksRetestTheFlagButGrowNothing) {
    Load(R"({"name": "Plant", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 8}}]},)", true, 0.9f);
    host.Run(30);
    EXPECT_FALSE(Global().IsDay());
    EXPECT_EQ(Get<Sim::PlantGrowth>("Plant").Growth().currentAge, 0);
    Sky().SetTime(1.5f);
    // The flag is cleared by hand so that only a retest inside the tick can turn it true again.
    Global().isDay = false;
    host.Run(4);  // the next tick comes within four frames
    EXPECT_TRUE(Global().IsDay());
    EXPECT_GT(Get<Sim::PlantGrowth>("Plant").Growth().currentAge, 0);
}

TEST_F(GlobalManagerTest, MissingWiringEndsTheClockWithOneLine) {
    host.WriteAsset("scenes/Unwired.json", R"({"objects": [{"id": "systems", "name": "Systems", "components": [
        {"type": "TickManager", "fields": {"globalManager": "systems"}},
        {"type": "GlobalManager", "fields": {"growthManager": "systems"}},
        {"type": "GrowthManager", "fields": {"_global": "systems"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Unwired"));
    // Twenty frames leave time for several ticks, so a single log line shows that the routine
    // stops at its first failure. The line names TickManager, whose routine made the call,
    // although the empty field belongs to GlobalManager.
    host.Run(20);
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(Unwired: Systems/TickManager: routine: missing reference "skyRenderer")"));
}

}  // namespace
