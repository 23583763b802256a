#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/world/CellKey.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

std::vector<std::pair<std::string, int>> CellKeys(engine::Settings& settings) {
    std::vector<std::pair<std::string, int>> cells;
    for (auto& [key, value] : settings.Sorted())
        if (key.starts_with("cell_")) cells.emplace_back(key, value);
    return cells;
}

TEST(CellKey, SpellsCoordinatesTheSameWhateverTheLocale) {
    const struct {
        float x, z;
        const char* key;
    } cases[] = {
        {12, -5, "cell_0_0_12_-5"}, {-0.0f, 0, "cell_0_0_0_0"}, {-1024, 1023, "cell_0_0_-1024_1023"},
        {1e7f, -12345678, "cell_0_0_1E+07_-1.234568E+07"}, {9999999, -9999999, "cell_0_0_9999999_-9999999"},
        {0.5f, -2.25f, "cell_0_0_0.5_-2.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sim::CellKey::Of(Sim::CellKey::Prefix(0, 0), c.x, c.z), c.key);
    EXPECT_EQ(Sim::CellKey::Prefix(3, -2), "cell_3_-2_");
}

// A world made in this run saves under map 0 and location 0, one key per object at its
// start cell; the next start restores every footprint where it stood.
TEST(MapPersistence, SavesStartCellsAndRestoresWholeFootprints) {
    test::WorldFixture world;
    world.Load({-10, 1, -10}, {20, 0, 20});
    Sim::MapController& map = world.Map();
    ASSERT_TRUE(map.PlaceObject({12, 0, -5}, 2, true));  // Hut from (12, -5)
    ASSERT_TRUE(map.PlaceObject({0, 0, 0}, 0, true));
    const glm::vec3 hutAt = map.Cells().Find({12, 1, -5})->BuildObject->Position();
    world.host->GetSettings().SetInt("isGenerate", 0);
    world.Reload();
    EXPECT_THAT(CellKeys(world.host->GetSettings()), ElementsAre(Pair("cell_0_0_0_0", 0), Pair("cell_0_0_12_-5", 2)));
    Sim::MapController& again = world.Map();
    EXPECT_THAT(world.Placed(), ElementsAre("0,0:Bush", "12,-5:Hut"));
    EXPECT_EQ(again.GetBuilding({14, 0, -4}), again.BuildingComponents()[2]);
    EXPECT_EQ(again.Cells().Find({12, 1, -5})->BuildObject->Position(), hutAt);

    // A cell freed since the last save keeps its key: the object comes back.
    again.RemoveObject({0, 0, 0});
    world.host.Run(1);
    again.ClearEmptyCells();
    EXPECT_THAT(world.Placed(), ElementsAre("12,-5:Hut"));
    world.Reload();
    EXPECT_THAT(world.Placed(), ElementsAre("0,0:Bush", "12,-5:Hut"));
}

// Keys written by hand: overlapping objects, a key outside the grid, a number the item
// database no longer has, and the map and location numbers.
TEST(MapPersistence, RestoresInGridOrderAndSkipsWhatItCannotPlace) {
    test::WorldFixture world;
    engine::Settings& settings = world.host->GetSettings();
    settings.SetInt("isGenerate", 0);
    settings.SetInt("mapId", 3);
    settings.SetInt("cell_3_0_2_2", 2);    // Hut over (2..4, 2..3)
    settings.SetInt("cell_3_0_3_3", 3);    // Wall over (3..4, 3): later in grid order
    settings.SetInt("cell_3_0_1_1", 42);   // no object 42
    settings.SetInt("cell_3_0_50_50", 0);  // outside the grid: never read
    settings.SetInt("cell_0_0_5_5", 0);    // another map
    settings.SetInt("cell_3_0_9_4", 3);    // Wall past the edge: forced, its second cell added
    // Other spellings of a cell are no keys of it: never read.
    for (const char* other : {"cell_3_0_05_5", "cell_3_0_-0_6", "cell_3_0_7.0_7", "cell_3_0_6_6x", "cell_3_0_1E1_1"})
        settings.SetInt(other, 3);
    world.Load({0, 0, 0}, {9, 0, 9});
    Sim::MapController& map = world.Map();
    EXPECT_EQ(map.MapId(), 3);
    EXPECT_THAT(world.Placed(), ElementsAre("2,2:Hut", "3,3:Wall", "9,4:Wall"));
    EXPECT_EQ(map.GetBuilding({4, 0, 3}), map.BuildingComponents()[3]);
    EXPECT_EQ(map.GetBuilding({4, 0, 2}), map.BuildingComponents()[2]);
    EXPECT_EQ(map.Cells().KeyCount(), 101u);
    EXPECT_THAT(world.host.TakeLog(),
                ElementsAre("W: Map/MapController: saved cell cell_3_0_1_1 names object number 42, which the item "
                            "database does not have; skipped"));
}

TEST(MapPersistence, NothingIsRestoredUnlessTheWorldWasGenerated) {
    for (int isGenerate : {1, 2}) {
        test::WorldFixture world;
        world.host->GetSettings().SetInt("isGenerate", isGenerate);
        world.host->GetSettings().SetInt("cell_0_0_2_2", 0);
        world.Load({0, 0, 0}, {9, 0, 9});
        EXPECT_TRUE(world.Placed().empty()) << isGenerate;
    }
}

}  // namespace

namespace {

// A save after a few changes writes only the changed cells; what the store then holds must be
// what a save of every cell writes. A key deleted behind the map's back comes back.
TEST(MapPersistence, SavingTheChangesWritesWhatSavingEverythingWrites) {
    test::WorldFixture world;
    world.Load({-10, 1, -10}, {20, 0, 20});
    Sim::MapController& map = world.Map();
    engine::Settings& settings = world.host->GetSettings();
    ASSERT_TRUE(map.PlaceObject({0, 0, 0}, 0, true));
    ASSERT_TRUE(map.PlaceObject({3, 0, 3}, 1, true));
    map.SaveMap();  // everything: the first save

    ASSERT_TRUE(map.PlaceObject({12, 0, -5}, 2, true));
    ASSERT_TRUE(map.PlaceObject({5, 0, 5}, 3, true));
    map.RemoveObject({3, 0, 3});
    world.host.Run(1);
    map.ClearEmptyCells();
    ASSERT_TRUE(map.PlaceObject({3, 0, 3}, 5, true));  // a freed cell taken again
    map.SaveMap();
    const auto changesOnly = CellKeys(settings);

    settings.SetInt("scratch", 1);
    settings.DeleteKey("scratch");  // the store lost a key: the next save writes every cell
    map.SaveMap();
    EXPECT_EQ(CellKeys(settings), changesOnly);
    EXPECT_THAT(changesOnly, ElementsAre(Pair("cell_0_0_0_0", 0), Pair("cell_0_0_12_-5", 2), Pair("cell_0_0_3_3", 5),
                                         Pair("cell_0_0_5_5", 3)));

    settings.DeleteKey("cell_0_0_0_0");
    map.SaveMap();
    EXPECT_EQ(CellKeys(settings), changesOnly);
}

}  // namespace
