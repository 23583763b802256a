#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SimulationFixture.h"
#include "game/simulation/TreeGrowth.h"

namespace {

using ::testing::ElementsAre;
using Sim::TreeGrowth;

class TreeGrowthTest : public test::SimulationTest {
protected:
    void SetUp() override {
        for (const char* model : {"Seed", "Sprout", "Young", "Adult", "Apple"}) WriteModel(model);
    }
    // A tree at (2, 0, 3) with two crop points above it, and the given TreeGrowth fields.
    TreeGrowth& LoadTree(const std::string& fields, const std::string& cropPoints = R"(["top", "side"])") {
        Load(R"({"name": "Tree", "position": [2, 0, 3], "children": [
            {"id": "top", "name": "Top", "position": [0, 3, 0]}, {"id": "side", "name": "Side", "position": [1, 2, 0]}],
          "components": [{"type": "TreeGrowth", "fields": {"seed": "Seed", "sprout": "Sprout", "yountTree": "Young",
            "adultTree": "Adult", "crop": "Apple", "cropPoins": )" + cropPoints + ", " + fields + "}}]},");
        return Get<TreeGrowth>("Tree");
    }
    // The stage model standing in the scene, by name; empty when none or several.
    std::string Model() {
        std::string shown;
        int count = 0;
        for (const char* model : {"Seed", "Sprout", "Young", "Adult"})
            if (engine::GameObject* o = host->Find(model)) {
                shown = model;
                ++count;
                EXPECT_EQ(o->Position(), glm::vec3(2, 0, 3));
                EXPECT_EQ(o->Parent(), nullptr);
            }
        return count == 1 ? shown : "";
    }
    static std::string ModelOf(const TreeGrowth& tree) {
        const engine::GameObject* model = tree.StageModel();
        return model ? model->Name() : "none";
    }
    int Crops() {
        int n = 0;
        for (const auto& root : host->GetRootObjects())
            if (root.Get() && root->Name() == "Apple") ++n;
        return n;
    }
    // The model after each of n ticks.
    std::vector<std::string> Grow(int n) {
        std::vector<std::string> models;
        for (int i = 0; i < n; ++i) {
            Ticks(1);
            models.push_back(Model());
        }
        return models;
    }
};

TEST_F(TreeGrowthTest, StagesShowInsideTheirBandsOnlyAndTheAdultAtMaxAge) {
    LoadTree(R"("maxAge": 4)");
    EXPECT_EQ(Model(), "Seed");
    // Ratios 0.25, 0.5 and 0.75 show nothing new; sprout and young tree never show.
    EXPECT_THAT(Grow(5), ElementsAre("Seed", "Seed", "Seed", "Adult", "Adult"));

    LoadTree(R"("maxAge": 10)");
    EXPECT_EQ(Model(), "Seed");
    EXPECT_THAT(Grow(10), ElementsAre("Seed", "Seed", "Sprout", "Sprout", "Sprout", "Young", "Young", "Young", "Young",
                                      "Adult"));

    LoadTree(R"("maxAge": 6, "currentAge": 6)");
    EXPECT_EQ(Model(), "Adult");
}

TEST_F(TreeGrowthTest, RipensAfterMaxRipeStepsAndDropsCropsExactlyOnce) {
    TreeGrowth& tree = LoadTree(R"("maxAge": 1, "canRipe": true, "maxRipe": 3)");
    std::vector<float> counter;
    std::vector<int> crops;
    for (int i = 0; i < 12; ++i) {
        Ticks(1);
        counter.push_back(tree.Growth().currecnRipe);
        crops.push_back(Crops());
    }
    // Adult in the first tick, which already ripens once; crops drop three ticks later.
    EXPECT_THAT(counter, ElementsAre(1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0));
    EXPECT_THAT(crops, ElementsAre(0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2));
    EXPECT_FALSE(tree.HarvestYielded());
    EXPECT_TRUE(tree.IsRipe()) << "later ripenings stay ripe without dropping";
    std::vector<glm::vec3> places;
    for (const auto& root : host->GetRootObjects())
        if (root.Get() && root->Name() == "Apple") places.push_back(root->Position());
    EXPECT_THAT(places, ElementsAre(glm::vec3(2, 3, 3), glm::vec3(3, 2, 3)));
}

// Picked clean, the tree bears again at its next ripening; while one crop is left, it waits.
TEST_F(TreeGrowthTest, PickedCleanItDropsAgainAtTheNextRipening) {
    LoadTree(R"("maxAge": 1, "canRipe": true, "maxRipe": 1)");
    Ticks(2);
    ASSERT_EQ(Crops(), 2);
    auto pick = [&] {
        for (const auto& root : host->GetRootObjects())
            if (root.Get() && root->Name() == "Apple" && !root->IsDestroyRequested()) return host->Destroy(*root);
    };
    pick();
    Ticks(4);
    EXPECT_EQ(Crops(), 1) << "one is still on the tree";
    pick();
    Ticks(1);
    EXPECT_EQ(Crops(), 0) << "ripening starts anew";
    Ticks(2);
    EXPECT_EQ(Crops(), 2);
}

// Crops of an earlier drop going do not count against the last one.
TEST_F(TreeGrowthTest, OnlyTheLastDropsCropsGoingLetItBearAgain) {
    TreeGrowth& tree = LoadTree(R"("maxAge": 1, "canRipe": true, "maxRipe": 1000)");
    Ticks(1);
    tree.SpawnCrops();
    std::vector<engine::GameObject*> first;
    for (const auto& root : host->GetRootObjects())
        if (root.Get() && root->Name() == "Apple") first.push_back(root.Get());
    tree.SpawnCrops();
    for (engine::GameObject* crop : first) host->Destroy(*crop);
    Ticks(2);
    EXPECT_EQ(Crops(), 2);
    EXPECT_FALSE(tree.HarvestYielded()) << "the last drop still hangs";
}

// A wave of trees coming of age in one tick: their models come a frame's share at a time,
// oldest first (the share grows with the backlog), and a tree that went before its turn gets
// none.
TEST_F(TreeGrowthTest, AWaveOfModelSwapsIsMadeAShareAFrameInOrder) {
    auto loadTrees = [&](int count) {
        std::string trees;
        for (int i = 0; i < count; ++i)
            trees += R"({"name": "T)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                     R"(, 0, 0], "components": [{"type": "TreeGrowth", "fields": {"maxAge": 1, "seed": "Seed",
                       "adultTree": "Adult"}}]},)";
        Load(trees);
    };
    auto adults = [&] {
        std::vector<float> at;
        for (const auto& root : host->GetRootObjects())
            if (root.Get() && root->Name() == "Adult") at.push_back(root->Position().x);
        return at;
    };
    const auto share = Sim::GrowthManager::kChangesPerFrame;
    const int small = int(share) * 2 + 3;
    loadTrees(small);
    host->Destroy(*host->Find("T" + std::to_string(small - 1)));
    Global().Tick();
    EXPECT_TRUE(adults().empty()) << "the tick only walks";
    for (int i = 0; i < small; ++i) EXPECT_TRUE(Get<TreeGrowth>("T" + std::to_string(i)).IsAdult()) << "settled in the tick";
    host.Run(1);
    EXPECT_EQ(adults().size(), share) << "the next frame makes the first share";
    host.Run(1);
    EXPECT_EQ(adults().size(), 2 * share);
    host.Run(1);
    std::vector<float> expected;
    for (int i = 0; i < small - 1; ++i) expected.push_back(float(i));
    EXPECT_EQ(adults(), expected) << "every tree left has its adult model, in the order they came of age";
    EXPECT_EQ(Registry().PendingChanges(), 0u);
    EXPECT_EQ(host->Find("Seed"), nullptr) << "each seed went with its swap";

    // A backlog far above the least share is spread over a few frames, not put off.
    const int large = int(share * Sim::GrowthManager::kSpreadFrames) * 4;
    loadTrees(large);
    Global().Tick();
    host.Run(1);
    EXPECT_EQ(adults().size(), std::size_t(large) / Sim::GrowthManager::kSpreadFrames);
    int frames = 0;
    while (Registry().PendingChanges() && frames < 100) {
        host.Run(1);
        ++frames;
    }
    EXPECT_LE(frames, 12);
    EXPECT_EQ(adults().size(), std::size_t(large));
    EXPECT_TRUE(host.TakeLog().empty());
}

// With the scene's clock, the frame that ticks leaves the models its tick asked for to the
// frames between ticks; when every frame ticks (a slow frame rate) every frame makes its share,
// so the wave is not put off for want of a frame without a tick.
TEST_F(TreeGrowthTest, FramesThatTickLeaveTheModelsToTheFramesBetween) {
    constexpr int kTrees = 200;
    for (const float fps : {60.0f, 10.0f}) {
        std::string trees;
        for (int i = 0; i < kTrees; ++i)
            trees += R"({"name": "T", "components": [{"type": "TreeGrowth", "fields": {"maxAge": 1,
                       "seed": "Seed", "adultTree": "Adult"}}]},)";
        Load(trees, true);  // the scene's first tick, in its first frame, makes every tree adult
        EXPECT_EQ(Registry().PendingChanges(), std::size_t(kTrees)) << fps << " fps: the frame that ticked made none";
        int frames = 0;
        while (Registry().PendingChanges() && frames < 40) {
            host.Run(1, fps);
            ++frames;
        }
        EXPECT_LE(frames, 20) << fps << " fps";
        int adults = 0;
        for (const auto& root : host->GetRootObjects()) adults += root.Get() && root->Name() == "Adult";
        EXPECT_EQ(adults, kTrees) << fps << " fps";
    }
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST_F(TreeGrowthTest, WithoutCropPointsOrRipeningNothingDrops) {
    TreeGrowth& bare = LoadTree(R"("maxAge": 1, "canRipe": true, "maxRipe": 0)", "[]");
    Ticks(3);
    EXPECT_EQ(Crops(), 0);
    EXPECT_FALSE(bare.HarvestYielded()) << "the first ripening still ends the drops";

    TreeGrowth& unripe = LoadTree(R"("maxAge": 1, "canRipe": false, "maxRipe": 0)");
    Ticks(10);
    EXPECT_EQ(Crops(), 0);
    EXPECT_EQ(unripe.Growth().currecnRipe, 0);
    EXPECT_TRUE(unripe.HarvestYielded());
}

TEST_F(TreeGrowthTest, DungNeverShowsTheAdultAndTheModelGoesWithTheTree) {
    TreeGrowth& tree = LoadTree(R"("maxAge": 4)");
    tree.ApplyDung();
    tree.ApplyDung();
    EXPECT_EQ(tree.Growth().currentAge, 4);
    Grow(3);
    EXPECT_EQ(Model(), "Seed");
    host->Destroy(*host->Find("Tree"));
    host.Run(2);
    EXPECT_EQ(host->Find("Seed"), nullptr);
}

TEST_F(TreeGrowthTest, MissingModelIsLoggedForThatTreeAndTheWalkGoesOn) {
    Load(R"({"name": "Broken", "components": [{"type": "TreeGrowth", "fields": {"maxAge": 1, "seed": "Seed"}}]},
            {"name": "Fine", "components": [{"type": "TreeGrowth", "fields": {"maxAge": 1, "seed": "Seed", "adultTree": "Adult"}}]},)");
    Ticks(1);
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(Sim: Broken/TreeGrowth: tick: missing reference "adultTree")"));
    EXPECT_NE(host->Find("Adult"), nullptr);
}

// The registry's walk owes trees the growths and ripening steps that show nothing: trees it
// walks and twins stepped one by one with the same rolls agree in every stage and ripening,
// drops included, and so do their models.
TEST_F(TreeGrowthTest, OwedGrowthsAndRipeningsChangeNothingThatShows) {
    std::string trees;
    for (const char* twin : {"A", "B"})
        for (int i = 0; i < 30; ++i)
            trees += R"({"name": ")" + std::string(twin) + std::to_string(i) + R"(", "components": [{"type": "TreeGrowth",
                       "fields": {"seed": "Seed", "sprout": "Sprout", "yountTree": "Young", "adultTree": "Adult",
                       "maxAge": 40, "chanceToGrowth": 50, "canRipe": true, "maxRipe": 6, "chanceToRipe": 50,
                       "currentAge": )" + std::to_string(i * 4 / 3) + "}}]},";
    Load(trees);
    for (int i = 0; i < 30; ++i) Get<TreeGrowth>("B" + std::to_string(i)).RemoveFromGrowthManager();
    for (int tick = 1; tick <= 120; ++tick) {
        engine::Random rolls = host->GetRandom();
        Global().Tick();
        for (int i = 0; i < 30; ++i) Get<TreeGrowth>("B" + std::to_string(i)).Tick(rolls);
        ASSERT_EQ(engine::Random(rolls).NextBits(), engine::Random(host->GetRandom()).NextBits()) << "tick " << tick;
        host.Run(1);  // the walk's model swaps are made in the frames between ticks
        if (tick % 6) continue;  // owed steps pile up between reads
        for (int i = 0; i < 30; ++i) {
            const TreeGrowth& a = Get<TreeGrowth>("A" + std::to_string(i));
            const TreeGrowth& b = Get<TreeGrowth>("B" + std::to_string(i));
            EXPECT_TRUE(a.Growth() == b.Growth()) << "tree " << i << " at tick " << tick;
            EXPECT_EQ(ModelOf(a), ModelOf(b)) << "tree " << i << " at tick " << tick;
        }
    }
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST_F(TreeGrowthTest, WithoutSystemsTheTreeIsNotRegisteredShowsNoSeedAndSaysSo) {
    host.WriteAsset("scenes/Lone.json", R"({"objects": [{"name": "Tree", "components": [
        {"type": "TreeGrowth", "fields": {"maxAge": 4, "seed": "Seed"}}]}]})");
    ASSERT_TRUE(host->LoadScene("Lone"));
    host.Run(2);
    EXPECT_THAT(host.TakeLog(), ElementsAre(R"(Lone: Tree/TreeGrowth: start: missing reference "Systems")"));
    EXPECT_EQ(host->Find("Seed"), nullptr) << "the start ends at the missing registry, before the first model";
}

}  // namespace
