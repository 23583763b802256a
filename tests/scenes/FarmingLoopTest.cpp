#include <gtest/gtest.h>

#include "scenes/WorldGame.h"

namespace {

// The farm's start: the farmer at (128, 128) facing +z, a free cell two ahead. The apple tree
// to chop is planted beside the farmer's way, so the test needs nothing of the generated forest.
TEST(FarmingLoop, PlantGrowHarvestChopCraftBuildSaveAndComeBack) {
    test::TempDir data;
    std::vector<std::string> bagBefore;
    {
        test::WorldGame game(data.Path());
        game.Click("ConsentPanel/ConsentBox/AcceptButton");
        game.Click("CharacterSelect/SelectionScreen/ConfirmButton");
        game.Click("MainMenu/PlayButton");
        game.Key(engine::Key::I);
        for (int i = 0; i < 3; ++i) game.FirstAction(3);  // eat the three apples: room in the bag
        game.FirstAction(6);                             // build with a carrot seed
        game.Key(engine::Key::I);
        game.Key(engine::Key::F);  // place it where the preview stands
        ASSERT_NE(game.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr);
        EXPECT_EQ(game.BagText()[6], "2 CarrotSeed") << "the seed went when it was placed";

        game.Run(1500);  // through the night and into the next day
        game.Walk("Vertical", 1, 0.5f);
        game.Key(engine::Key::F);
        EXPECT_EQ(game.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr) << "harvested";
        EXPECT_EQ(game.SavedCell(128, 130), -1);

        game.Key(engine::Key::I);
        game.FirstAction(4);  // equip the axe
        game.Key(engine::Key::I);
        ASSERT_TRUE(game.Plant("AppleTree", {131.5f, 0, 129.5f}));
        game.Walk("Horizontal", 1, 1.25f);
        for (int stroke = 0; stroke < 3; ++stroke) game.Key(engine::Key::F), game.Run(0.5f);
        game.Run(1);  // the tree falls
        EXPECT_EQ(game.Root("AppleTree", {131.5f, 0, 129.5f}), nullptr) << "chopped";
        EXPECT_EQ(game.SavedCell(131, 129), -1);

        game.CraftByName("Fence");
        EXPECT_EQ(game.BagText()[0], "5 Wood") << "6 to start, 3 from the tree, 4 into the fence";
        EXPECT_EQ(game.BagText()[7], "1 Fence");
        game.Key(engine::Key::I);
        game.FirstAction(7);  // build the fence
        game.Key(engine::Key::I);
        game.Key(engine::Key::F);
        EXPECT_EQ(game.BagText()[7], "") << "the fence left the bag";
        ASSERT_NE(game.Root("Fence", {132.5f, 0, 129.5f}), nullptr);

        game.Key(engine::Key::F1);
        game.Run(1);
        bagBefore = game.BagText();
        EXPECT_EQ(bagBefore[3], "2 Carrot");
        EXPECT_EQ(bagBefore[5], "3 AppleSeed") << "two to start, one from the felled tree";
    }
    test::WorldGame again(data.Path());
    again.Run(1);
    EXPECT_EQ(again.BagText(), bagBefore);
    EXPECT_NE(again.Root("Fence", {132.5f, 0, 129.5f}), nullptr);
    EXPECT_EQ(again.Root("AppleTree", {131.5f, 0, 129.5f}), nullptr);
    EXPECT_EQ(again.Root("CarrotPatch", {128.5f, 0, 130.5f}), nullptr);
}

}  // namespace
