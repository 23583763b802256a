#include <gmock/gmock.h>

#include "SimulationFixture.h"
#include "game/simulation/PlantGrowth.h"
#include "game/simulation/TreeGrowth.h"
#include "support/Probe.h"

namespace {

using ::testing::ElementsAre;
using Sim::PlantGrowth;
using Sim::TreeGrowth;

class GrowthManagerTest : public test::SimulationTest {
protected:
    // Plants A, B, C and trees D, E that grow on every attempt; a tree's adult model journals
    // its creation, so the order of the tree steps shows.
    void LoadFive() {
        WriteModel("Seed");
        for (const char* tree : {"D", "E"})
            WriteTemplate(std::string("Adult") + tree, std::string(R"({"name": "Adult", "components": [
                {"type": "Probe", "fields": {"label": ")") + tree + R"("}}]})");
        std::string objects;
        for (const char* plant : {"A", "B", "C"})
            objects += std::string(R"({"name": ")") + plant +
                       R"(", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 100}}]},)";
        for (const char* tree : {"D", "E"})
            objects += std::string(R"({"name": ")") + tree + R"(", "components": [{"type": "TreeGrowth", "fields": {
                "maxAge": 1, "seed": "Seed", "adultTree": "Adult)" + tree + R"("}}]},)";
        Load(objects);
        test::Journal().clear();
    }
    float Age(const char* plant) { return Get<PlantGrowth>(plant).Growth().currentAge; }
};

TEST_F(GrowthManagerTest, OneDaytimeTickStepsEveryPlantThenEveryTreeOnceInRegistrationOrder) {
    LoadFive();
    ASSERT_EQ(Registry().plantGrowths.size(), 3u);
    EXPECT_EQ(Registry().plantGrowths[0].Get(), &Get<PlantGrowth>("A"));
    EXPECT_EQ(Registry().plantGrowths[2].Get(), &Get<PlantGrowth>("C"));
    ASSERT_EQ(Registry().treeGrowths.size(), 2u);
    EXPECT_EQ(Registry().treeGrowths[0].Get(), &Get<TreeGrowth>("D"));

    engine::Random expected = host->GetRandom();
    for (int i = 0; i < 5; ++i) expected.Range(0, 101);
    Global().Tick();
    EXPECT_EQ(Age("A"), 1);
    EXPECT_EQ(Age("B"), 1);
    EXPECT_EQ(Age("C"), 1);
    EXPECT_EQ(host->GetRandom().NextBits(), expected.NextBits()) << "one growth roll per entry, nothing more";
    host.Run(1);  // the models the tick asked for
    EXPECT_THAT(test::Journal(), ElementsAre("D:create", "E:create"));
}

TEST_F(GrowthManagerTest, TwiceAddedStepsTwiceAndRemovingTheUnlistedChangesNothing) {
    LoadFive();
    Registry().AddToPlantGrowth(Get<PlantGrowth>("B"));
    Registry().RemoveFromTreeGrowth(Get<TreeGrowth>("D"));
    Registry().RemoveFromTreeGrowth(Get<TreeGrowth>("D"));  // no longer listed
    EXPECT_EQ(Registry().treeGrowths.size(), 1u);
    Global().Tick();
    EXPECT_EQ(Age("A"), 1);
    EXPECT_EQ(Age("B"), 2);
    host.Run(1);
    EXPECT_THAT(test::Journal(), ElementsAre("E:create"));

    Registry().RemoveFromPlantGrowth(Get<PlantGrowth>("B"));  // one of its two entries
    Global().Tick();
    EXPECT_EQ(Age("B"), 3);

    // Same length, other entries: the walk follows the list, not what it saw last time.
    Registry().RemoveFromPlantGrowth(Get<PlantGrowth>("A"));
    Registry().AddToPlantGrowth(Get<PlantGrowth>("C"));
    Global().Tick();
    EXPECT_EQ(Age("A"), 2);
    EXPECT_EQ(Age("C"), 4);
}

TEST_F(GrowthManagerTest, NightAndEmptyListsStepNothing) {
    LoadFive();
    Sky().SetTime(0.1f);
    engine::Random before = host->GetRandom();
    for (int i = 0; i < 10; ++i) Global().Tick();
    EXPECT_EQ(Age("A"), 0);
    EXPECT_TRUE(test::Journal().empty());
    EXPECT_EQ(host->GetRandom().NextBits(), before.NextBits());

    Load("");
    host.Run(1);
    Global().Tick();
    EXPECT_TRUE(host.TakeLog().empty());
}

// Nothing unregisters a plant or tree whose object goes; the walks pass such entries over.
TEST_F(GrowthManagerTest, EntriesWhoseObjectIsGoneAreSkipped) {
    LoadFive();
    host->Destroy(*host->Find("B"));
    host->Destroy(*host->Find("D"));
    Global().Tick();  // destruction is deferred: both still exist and step
    EXPECT_EQ(Age("B"), 1);
    host.Run(1);
    // New objects may take the freed slots; the old entries must not reach them.
    for (int i = 0; i < 4; ++i) host->CreateObject("Filler").AddComponent<test::Quiet>();
    test::Journal().clear();
    engine::Random expected = host->GetRandom();
    for (int i = 0; i < 2; ++i) expected.Range(0, 101);  // E is adult: it no longer rolls
    Global().Tick();
    EXPECT_EQ(Registry().plantGrowths.size(), 3u) << "entries stay";
    EXPECT_EQ(Age("A"), 2);
    EXPECT_EQ(Age("C"), 2);
    EXPECT_EQ(host->GetRandom().NextBits(), expected.NextBits()) << "A and C rolled, B skipped";
    EXPECT_TRUE(host.TakeLog().empty());
}

// The walk steps a plant that registered itself through a pointer, trusting it to report its
// destruction; a tick that comes while objects are being destroyed, and entries that a caller
// listed, must still never reach an entity whose memory has gone (the sanitized build sees
// such a read; the others see the extra roll).
TEST_F(GrowthManagerTest, GoneEntitiesStayUnreachedWhateverListedThemAndWheneverTheTickComes) {
    LoadFive();
    auto onlyBAndCRoll = [this] {
        engine::Random expected = host->GetRandom();
        for (int i = 0; i < 3; ++i) expected.Range(0, 101);
        Global().Tick();
        EXPECT_EQ(host->GetRandom().NextBits(), expected.NextBits()) << "B and C (twice) rolled, nothing else";
    };
    // A list change and a tick from inside A's destruction, after its plant has reported: the
    // walk is rebuilt while A still exists.
    Global().Tick();  // the walk now holds A
    host->Find("A")->AddComponent<test::Hook>().onDestroy = [this](test::Hook&) {
        Registry().AddToPlantGrowth(Get<PlantGrowth>("C"));
        Global().Tick();
    };
    host->Destroy(*host->Find("A"));
    host.Run(1);
    EXPECT_EQ(Age("B"), 2);
    onlyBAndCRoll();

    // Never started, so it never registered itself and will not report its destruction.
    engine::GameObject& idle = host->CreateObject("Idle");
    idle.SetActive(false);
    auto& idlePlant = idle.AddComponent<PlantGrowth>();
    idlePlant.EditGrowth()->maxAge = 100;
    Registry().AddToPlantGrowth(idlePlant);
    Global().Tick();
    EXPECT_EQ(idlePlant.Growth().currentAge, 1);
    host->Destroy(idle);
    host.Run(1);
    onlyBAndCRoll();
    EXPECT_EQ(Age("C"), 9);

    // A new plant is likely to take a gone one's memory; it steps as itself.
    host->CreateObject("F").AddComponent<PlantGrowth>().EditGrowth()->maxAge = 100;
    host.Run(1);
    Global().Tick();
    EXPECT_EQ(Age("B"), 6);
    EXPECT_EQ(Age("F"), 1);
    EXPECT_TRUE(host.TakeLog().empty());
}

}  // namespace
