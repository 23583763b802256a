#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "WorldFixture.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"

namespace {

using ::testing::ElementsAre;
using Sim::MapController;

struct Snap {
    glm::vec3 position;
    glm::vec2 size;
    glm::vec3 start;
    bool free;
};

// Grid 0..9 x 0..9 at height 2; the snapping of odd and even footprints, halves to even,
// footprints past the edge, size 0 and no cell near enough.
TEST(MapController, FindFreePlaceSnapsTheCentreToAStartCell) {
    test::WorldFixture world;
    world.Load({0, 2, 0}, {9, 0, 9});
    const Snap cases[] = {
        {{3, 0, 7}, {1, 1}, {2, 2, 6}, true},     // 2.5 -> 2, 6.5 -> 6
        {{4, 0, 8}, {1, 1}, {4, 2, 8}, true},     // 3.5 -> 4, 7.5 -> 8
        {{3, 0, 7}, {2, 2}, {2, 2, 6}, true},
        {{-2.5f, 0, -2.5f}, {1, 1}, {0, 2, 0}, true},     // candidate (-3, -3) is no key: the nearest corner
        {{9.9f, 5, 9.9f}, {2, 1}, {9, 2, 9}, false},      // the footprint runs past the edge
        {{-20, 0, 4.5f}, {1, 1}, {0, 2, 4}, true},        // outside: the nearest cell
        {{3, 0, 3}, {0, 0}, {3, 2, 3}, true},
        {{2000, 0, 0}, {1, 1}, {-100, -100, -100}, false},
    };
    for (const Snap& c : cases) {
        bool free = !c.free;
        glm::vec3 start = world.Map().FindFreePlace(c.position, c.size, free);
        EXPECT_EQ(start, c.start) << c.position.x << "," << c.position.z;
        EXPECT_EQ(free, c.free) << c.position.x << "," << c.position.z;
    }
}

TEST(MapController, PlacesObjectsOnTheirFootprintAndNeverOverAnother) {
    test::WorldFixture world;
    world.Load({0, 2, 0}, {9, 0, 9});
    MapController& map = world.Map();
    ASSERT_TRUE(map.PlaceObject({3, 0, 7}, 2, false));  // Hut 3 x 2 centred at (3, 7): start (2, 6)
    const Sim::MapCell* start = map.Cells().Find({2, 2, 6});
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->IsStartCell);
    EXPECT_EQ(start->BuildObject->Position(), glm::vec3(3.5f, 2, 7));
    for (glm::vec3 p : {glm::vec3(2, 0, 6), glm::vec3(4, 0, 7), glm::vec3(3.4f, 0, 6.6f)})
        EXPECT_EQ(map.GetBuilding(p), map.BuildingComponents()[2]) << p.x << "," << p.z;
    EXPECT_FALSE(map.Cells().Find({4, 2, 7})->IsStartCell);
    EXPECT_FALSE(map.GetBuilding({5, 0, 7}));
    EXPECT_FALSE(map.GetBuilding({50, 0, 7}));
    EXPECT_FALSE(map.PlaceObject({5, 0, 7}, 0, false)) << "cell (4, 6) is taken";
    EXPECT_FALSE(map.PlaceObject({3, 0, 7}, 99, false)) << "no such object number";
    EXPECT_TRUE(map.PlaceObject({5, 0, 5}, 4, false)) << "a 0 x 0 object stands but takes no cell";
    EXPECT_THAT(world.Placed(), ElementsAre("2,6:Hut"));

    // Forced over the hut: both objects stay, the overlap belongs to the later one.
    ASSERT_TRUE(map.PlaceObject({3, 0, 7}, 3, true));  // Wall 2 x 1 at start (3, 7)
    EXPECT_EQ(map.GetBuilding({3, 0, 7}), map.BuildingComponents()[3]);
    EXPECT_EQ(map.GetBuilding({4, 0, 7}), map.BuildingComponents()[3]);
    EXPECT_EQ(map.GetBuilding({2, 0, 7}), map.BuildingComponents()[2]);
    EXPECT_THAT(world.Placed(), ElementsAre("2,6:Hut", "3,7:Wall"));
    EXPECT_EQ(map.Cells().Find({3, 2, 7})->BuildObject->Position(), glm::vec3(4, 2, 7.5f));
}

TEST(MapController, RemovalDestroysTheObjectAndTheSweepFreesOnlyStartCells) {
    test::WorldFixture world;
    world.Load({0, 0, 0}, {9, 0, 9});
    MapController& map = world.Map();
    map.PlaceObject({3, 0, 7}, 2, false);  // Hut on (2..4, 6..7)
    engine::GameObject* hut = map.Cells().Find({2, 0, 6})->BuildObject.Get();
    map.RemoveObject({4, 0, 7});
    EXPECT_TRUE(hut->IsDestroyRequested());
    EXPECT_TRUE(map.Cells().Find({2, 0, 6})) << "the host destroys at the end of the frame";
    world.host.Run(1);
    map.ClearEmptyCells();
    EXPECT_FALSE(map.Cells().Find({2, 0, 6}));
    EXPECT_TRUE(map.Cells().Find({3, 0, 6})) << "the rest of the footprint stays taken";
    bool free = true;
    map.FindFreePlace({3, 0, 7}, {3, 2}, free);
    EXPECT_FALSE(free);

    // An object that other code destroys keeps its cells until a sweep.
    map.PlaceObject({8, 0, 1}, 3, false);  // Wall on (7..8, 0)
    world.host->Destroy(*map.Cells().Find({7, 0, 0})->BuildObject);
    world.host.Run(1);
    EXPECT_TRUE(map.Cells().Find({7, 0, 0}));
    map.RemoveObject({50, 0, 50});  // nothing there; still sweeps
    EXPECT_FALSE(map.Cells().Find({7, 0, 0}));
    EXPECT_TRUE(map.Cells().Find({8, 0, 0}));
}

TEST(MapController, AGridWithoutCellsTakesNothingButForcedPlacements) {
    test::WorldFixture world;
    world.Load({5, 0, 0}, {4, 0, 9});
    MapController& map = world.Map();
    EXPECT_EQ(map.Cells().KeyCount(), 0u);
    EXPECT_FALSE(map.PlaceObject({5, 0, 5}, 0, false));
    EXPECT_TRUE(map.PlaceObject({5, 0, 5}, 0, true));
    EXPECT_EQ(map.Cells().KeyCount(), 1u) << "a forced placement inserts its key";
}

// The nearest-key search walks only what it must; it has to choose exactly as a walk over
// every key in order would: strictly nearer than 1000, the first of equals.
TEST(MapController, NearestKeyMatchesAWalkOverEveryKeyInOrder) {
    test::WorldFixture world;
    world.Load({-3, 1, 2}, {6, 0, 8});
    MapController& map = world.Map();
    // Forced placements add keys outside the rectangle, some level with rectangle keys.
    map.PlaceObject({-6, 0, 5}, 3, true);   // keys (-6, 5), (-5, 5)
    map.PlaceObject({9, 0, 12}, 0, true);   // key (9, 12)
    map.PlaceObject({1, 0, 20}, 0, true);   // key (1, 20)
    map.PlaceObject({-8, 0, 5}, 0, true);   // key (-8, 5)
    const Sim::CellGrid& cells = map.Cells();
    auto brute = [&](glm::vec3 candidate) -> glm::vec3 {
        glm::vec3 best(-100);
        float bestDistance = 1000;
        for (std::size_t i = 0; i < cells.KeyCount(); ++i)
            if (float d = glm::distance(cells.KeyAt(i), candidate); d < bestDistance) best = cells.KeyAt(i), bestDistance = d;
        return best;
    };
    for (float x = -30; x <= 30; x += 1)
        for (float z = -20; z <= 40; z += 1) {
            bool free = false;
            const glm::vec3 got = map.FindFreePlace({x + 0.5f, 0, z + 0.5f}, {1, 1}, free);
            const glm::vec3 want = cells.Contains({x, 1, z}) ? glm::vec3(x, 1, z) : brute({x, 1, z});
            ASSERT_EQ(got, want) << x << "," << z;
        }
    bool free = true;
    EXPECT_EQ(map.FindFreePlace({1500, 0, 5}, {1, 1}, free), glm::vec3(-100));
    EXPECT_FALSE(free);
}

TEST(MapController, BoundsThatAreNotWholeAreRoundedWithOneLineEach) {
    test::WorldFixture world;
    world.Load({0.5f, 0, 1.5f}, {3.7f, 0, 4}, false);
    EXPECT_EQ(world.Map().StartPos(), glm::vec3(0, 0, 2));
    EXPECT_EQ(world.Map().EndPos(), glm::vec3(4, 0, 4));
    EXPECT_EQ(world.Map().Cells().KeyCount(), 15u);
    EXPECT_THAT(world.host.TakeLog(),
                ElementsAre("W: Map/MapController: startPos.x 0.5 is not a whole number; taken as 0",
                            "W: Map/MapController: startPos.z 1.5 is not a whole number; taken as 2",
                            "W: Map/MapController: endPos.x 3.7 is not a whole number; taken as 4"));
    test::WorldFixture huge;
    huge.Load({0, 0, 0}, {4095, 0, 4095});
    EXPECT_EQ(huge.Map().Cells().KeyCount(), 0u);
    EXPECT_THAT(huge.host.TakeLog(),
                ElementsAre("W: Map/MapController: 4096 x 4096 cells is more than a map holds (4194304); the map has no cells"));
}

TEST(MapController, TwoDefinitionsSharingABuildingGiveItTheLaterNumber) {
    test::WorldFixture world(R"([
        {"kind": "SimItemDefinition", "name": "A", "guid": "00000000-0000-4000-8000-000000000001", "buildingComponent": "Wall"},
        {"kind": "SimItemDefinition", "name": "B", "guid": "00000000-0000-4000-8000-000000000002", "buildingComponent": "Oak"},
        {"kind": "SimItemDefinition", "name": "C", "guid": "00000000-0000-4000-8000-000000000003", "buildingComponent": "Wall", "canBuild": false}])");
    world.Load({0, 0, 0}, {9, 0, 9});
    MapController& map = world.Map();
    ASSERT_EQ(map.BuildingComponents().size(), 3u);
    EXPECT_EQ(map.BuildingComponents()[0], map.BuildingComponents()[2]);
    EXPECT_EQ(map.BuildingComponents()[0]->id, 2);
    EXPECT_EQ(map.GetObjectIdsByType(Sim::BuildingComponent::Type::Building), (std::vector<std::int32_t>{0, 2}));
    map.PlaceObject({1, 0, 0.5f}, 0, false);
    world.Reload();
    EXPECT_EQ(world.host->GetSettings().GetInt("cell_0_0_0_0"), 2);
}

TEST(MapController, DrawCellsDrawsOneLineUpFromEveryKeyForASecond) {
    test::WorldFixture world;
    world.Load({0, 3, 0}, {1, 0, 2});
    MapController& map = world.Map();
    std::vector<std::pair<glm::vec3, glm::vec3>> lines;
    map.debugLine = [&](const glm::vec3& from, const glm::vec3& to, const engine::Color& color, float seconds) {
        EXPECT_EQ(color, engine::Color::Green());
        EXPECT_EQ(seconds, 1.0f);
        lines.emplace_back(from, to);
    };
    map.StartRoutine(map.DrawCells());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], std::make_pair(glm::vec3(0, 3, 1), glm::vec3(0, 4, 1))) << "grid order: z runs first";
    world.host.Run(1);
    EXPECT_EQ(world.host->GetRoutines().Count(), 0u);
}

}  // namespace
