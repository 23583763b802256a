/*
 * Follows a plant's age and the size it shows through ticks, dung and stage animations. A tick may
 * raise the age, and reaching a new quarter of maxAge starts an animation from _scale to
 * _nextScale that later frames play out. The scenes have no tick clock, so frames alone advance
 * animations without ageing the plant, which lets a test tick and settle separately.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "SimulationFixture.h"
#include "game/simulation/GrowthManager.h"
#include "game/simulation/PlantGrowth.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Sim::PlantGrowth;

class PlantGrowthTest : public test::SimulationTest {
protected:
    // Loading replaces the running scene, so a reference returned by an earlier call must not be
    // used after the next one. The plant has already started and registered when this returns.
    PlantGrowth& LoadPlant(const std::string& fields) {
        Load(R"({"name": "Plant", "components": [{"type": "PlantGrowth", "fields": {)" + fields + "}}]},");
        return Get<PlantGrowth>("Plant");
    }
    // Reads through the type's field table, which also reaches fields such as _scale by name.
    float State(const char* field) {
        return PlantGrowth::StaticType().FindField(field)->write(Get<PlantGrowth>("Plant")).get<float>();
    }
    float Size() { return host->Find("Plant")->LocalScale().x; }
    // Frames enough for every running stage animation to end.
    void Settle() { host.Run(40); }
};

TEST_F(PlantGrowthTest, EightUnitsOfAgeReachTheFourStagesAtAgesTwoFourSixAndEight) {
    PlantGrowth& plant = LoadPlant(R"("maxAge": 8)");
    EXPECT_FLOAT_EQ(Size(), 0.15f);
    std::vector<float> ages, from, to;
    for (int i = 0; i < 9; ++i) {
        Ticks(1);
        ages.push_back(plant.Growth().currentAge);
        from.push_back(State("_scale"));
        to.push_back(State("_nextScale"));
        Settle();
        // A _nextScale of 0 means no stage has begun, so the plant still has its starting size of
        // 0.15.
        EXPECT_FLOAT_EQ(Size(), to.back() == 0 ? 0.15f : to.back()) << "age " << plant.Growth().currentAge;
    }
    EXPECT_THAT(ages, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 8));
    // Exactly a quarter takes stage 1 and exactly a half stage 2.
    EXPECT_THAT(to, ElementsAreArray<float>({0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1}));
    // Stage 1 starts from the initial 0.15, and each later stage from the target of the one
    // before. At age 4, for example, the animation runs from 0.25 to 0.5.
    EXPECT_THAT(from, ElementsAreArray<float>({0.15f, 0.15f, 0.15f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f}));
}

TEST_F(PlantGrowthTest, SkippedStagesNeverPlayAndTheNextStartsFromNothing) {
    LoadPlant(R"("maxAge": 2)");
    Ticks(1);  // ratio 0.5: stage 2, animated from 0
    // No stage has played yet, so there is no earlier target to start from and _scale is 0 rather
    // than the 0.15 on show.
    EXPECT_FLOAT_EQ(State("_scale"), 0);
    EXPECT_FLOAT_EQ(State("_nextScale"), 0.5f);
    EXPECT_LT(Size(), 0.15f) << "the plant drops to nothing and grows from there";
    Settle();
    EXPECT_FLOAT_EQ(Size(), 0.5f);
    Ticks(1);  // ratio 1: stage 4, from 0.5
    EXPECT_FLOAT_EQ(State("_scale"), 0.5f);
    EXPECT_GT(Size(), 0.5f);
    Settle();
    EXPECT_FLOAT_EQ(Size(), 1);
}

TEST_F(PlantGrowthTest, GrowthChancesAndSwitches) {
    struct Case {
        const char* fields;
        float ageAfterTwentyTicks;
    };
    // A roll from 0 to 100 succeeds when it is at least chanceToGrowth, so 101 is out of reach.
    // The last two cases are already at full age and must stay there.
    const Case cases[] = {
        {R"("maxAge": 100, "chanceToGrowth": 101)", 0},  // above 100: never
        {R"("maxAge": 100, "chanceToGrowth": 0)", 20},   // 0: every time
        {R"("maxAge": 100, "canGrow": false)", 0},
        {R"("maxAge": 0)", 0},
        {R"("maxAge": 5, "currentAge": 5)", 5},
    };
    for (const Case& c : cases) {
        PlantGrowth& plant = LoadPlant(c.fields);
        Ticks(20);
        EXPECT_EQ(plant.Growth().currentAge, c.ageAfterTwentyTicks) << c.fields;
        host.Run(1);
    }
    PlantGrowth& rare = LoadPlant(R"("maxAge": 100000, "chanceToGrowth": 100)");
    Ticks(2020);  // a roll of exactly 100: about one in 101
    // 2020 rolls at one in 101 give 20 growths on average; the wide bounds leave room for chance.
    EXPECT_GT(rare.Growth().currentAge, 5);
    EXPECT_LT(rare.Growth().currentAge, 40);
}

TEST_F(PlantGrowthTest, DungAddsTwoToFourUpToMaxAgeAndPlaysNoStage) {
    PlantGrowth& plant = LoadPlant(R"("maxAge": 8, "currentAge": 7)");
    plant.ApplyDung();
    // Even the smallest gain, 2, would take 7 to 9, so the result shows the cap at maxAge.
    EXPECT_EQ(plant.Growth().currentAge, 8);
    Ticks(3);
    Settle();
    EXPECT_EQ(State("_nextScale"), 0) << "full age by dung: no later stage plays";
    EXPECT_FLOAT_EQ(Size(), 0.15f);

    std::vector<float> gains;
    for (int i = 0; i < 30; ++i) {
        // Age 0 with maxAge 100 keeps the cap from clipping a gain, so the age afterwards is the
        // gain itself.
        plant.EditGrowth()->currentAge = 0;
        plant.EditGrowth()->maxAge = 100;
        plant.ApplyDung();
        gains.push_back(plant.Growth().currentAge);
    }
    EXPECT_THAT(gains, ::testing::Each(::testing::AllOf(::testing::Ge(2), ::testing::Le(4))));
    // With three equally likely gains, 30 draws miss a given one about five times in a million.
    EXPECT_THAT(gains, ::testing::Contains(2));
    EXPECT_THAT(gains, ::testing::Contains(4));
    plant.canUseDung = false;
    plant.ApplyDung();
    EXPECT_EQ(plant.Growth().currentAge, gains.back());
}

TEST_F(PlantGrowthTest, StageReachedDuringAnAnimationEndsAtTheNewSize) {
    LoadPlant(R"("maxAge": 4)");
    Ticks(1);  // stage 1 starts
    Ticks(1);  // stage 2 while stage 1 still runs
    // The second stage starts from the first one's target, 0.25, although that animation has not
    // finished.
    EXPECT_FLOAT_EQ(State("_scale"), 0.25f);
    float previous = Size();
    for (int i = 0; i < 40; ++i) {
        // A size that falls in any frame would mean the older animation still writes over the
        // newer one.
        host.Run(1);
        EXPECT_GE(Size(), previous) << "frame " << i;
        previous = Size();
    }
    EXPECT_FLOAT_EQ(Size(), 0.5f);
}

// The registry steps the stage animations of a wave of plants, no routine each: every plant
// grows as a lone one would, and a plant that goes takes its animation with it.
TEST_F(PlantGrowthTest, AWavesAnimationsAreSteppedByTheRegistry) {
    Load(R"({"name": "A", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 4}}]},
            {"name": "B", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 4}}]},
            {"name": "C", "components": [{"type": "PlantGrowth", "fields": {"maxAge": 4}}]},)");
    const auto& registry = *host->FindComponent<Sim::GrowthManager>();
    // Counted before the tick, so a routine started for an animation would show as a difference.
    const std::size_t routines = host->GetRoutines().Count();
    Ticks(1);
    EXPECT_EQ(registry.Animations(), 3u);
    EXPECT_EQ(host->GetRoutines().Count(), routines);
    std::vector<float> sizes;
    // Samples are taken only while animations run, three at most, which leaves A and C still
    // growing when B is destroyed below.
    for (int i = 0; i < 3 && registry.Animations(); ++i) {
        sizes.push_back(host->Find("A")->LocalScale().x);
        EXPECT_FLOAT_EQ(host->Find("C")->LocalScale().x, sizes.back());
        host.Run(1);
    }
    // Equal sizes also count as sorted, so the first and last are compared to prove real growth.
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()) && sizes.front() < sizes.back());
    host->Destroy(*host->Find("B"));
    host.Run(2);  // gone at the end of the first frame, passed over in the next
    EXPECT_EQ(registry.Animations(), 2u);
    Settle();
    EXPECT_EQ(registry.Animations(), 0u);
    EXPECT_FLOAT_EQ(host->Find("A")->LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(host->Find("C")->LocalScale().x, 0.25f);
}

TEST_F(PlantGrowthTest, WithoutSystemsThePlantIsNotRegisteredNorScaledAndSaysSo) {
    // The scene is written by hand because the fixture's Load would add the Systems object.
    host.WriteAsset("scenes/Lone.json", R"({"objects": [{"name": "Plant", "components": [
        {"type": "PlantGrowth", "fields": {"maxAge": 8}}]}]})");
    ASSERT_TRUE(host->LoadScene("Lone"));
    host.Run(2);
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(Lone: Plant/PlantGrowth: start: missing reference "Systems")"));
    EXPECT_FLOAT_EQ(Size(), 1) << "the start ends at the missing registry, before the first size";
}

}  // namespace
