#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "WorldFixture.h"
#include "engine/input/Input.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/world/CellsDebugKey.h"
#include "support/TestHost.h"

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

// Gathered and chopped things leave the map for good: every cell of the footprint is free
// at once and the next start does not bring them back.
TEST(MapController, TakenOffTheMapAnObjectFreesItsFootprintAndStaysGone) {
    test::WorldFixture world;
    world.host->GetSettings().SetInt("isGenerate", 0);
    world.Load({0, 0, 0}, {9, 0, 9});
    MapController& map = world.Map();
    map.PlaceObject({3, 0, 7}, 2, false);  // Hut on (2..4, 6..7)
    map.PlaceObject({8, 0, 1}, 3, false);  // Wall on (7..8, 0)
    world.Reload();  // what is taken off was saved before
    engine::GameObject* hut = world.Map().TakeOffMap({4.5f, 0, 7.5f});  // any cell of it
    ASSERT_NE(hut, nullptr);
    EXPECT_FALSE(hut->IsDestroyRequested()) << "the caller destroys it";
    EXPECT_EQ(world.Map().TakeOffMap({4.5f, 0, 7.5f}), nullptr) << "nothing is left there";
    bool free = false;
    world.Map().FindFreePlace({3, 0, 7}, {3, 2}, free);
    EXPECT_TRUE(free);
    world.host->Destroy(*hut);
    world.Reload();
    EXPECT_THAT(world.Placed(), ElementsAre("7,0:Wall"));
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
    map.StartRoutine(map.DrawCells());
    const auto& drawn = engine::DebugLines::Of(*world.host)->Lines();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[1].start, glm::vec3(0, 3, 1)) << "grid order: z runs first";
    EXPECT_EQ(drawn[1].end, glm::vec3(0, 4, 1));
    for (const auto& line : drawn) {
        EXPECT_EQ(line.color, engine::Color::Green());
        EXPECT_DOUBLE_EQ(line.until - world.host->GetTime().time, 1.0);
    }
    world.host.Run(1);
    EXPECT_EQ(world.host->GetRoutines().Count(), 0u);
    world.host.Run(60);
    EXPECT_TRUE(engine::DebugLines::Of(*world.host)->Lines().empty()) << "gone after a second";
}

// A fixed piece takes the cells under it before generation, keeps its place, and is never
// saved: a restored world gets no second copy, and what an older save had grown onto its
// cells goes.
TEST(MapController, FixedPiecesTakeTheirCellsAndAreNeverSaved) {
    const std::string gate = R"({"name": "Gate", "position": [10, 2, 10.6], "components": [
        {"type": "MapFixture", "fields": {"mapController": "map", "size": [4, 3]}}]})";
    auto expectGateCells = [](test::WorldFixture& world, const std::string& when) {
        MapController& map = world.Map();
        const engine::GameObject* object = world.host->Find("Gate");
        ASSERT_TRUE(object) << when;
        EXPECT_EQ(object->Position(), glm::vec3(10, 2, 10.6f)) << when << ": it keeps its place";
        for (float x = 8; x < 12; ++x)
            for (float z = 9; z < 12; ++z) {
                const Sim::MapCell* cell = map.Cells().Find({x, 0, z});
                ASSERT_TRUE(cell) << when << " " << x << "," << z;
                EXPECT_EQ(cell->BuildObject.Get(), object) << when << " " << x << "," << z;
            }
        bool isFree = true;
        map.FindFreePlace({10, 0, 10.5f}, {1, 1}, isFree);
        EXPECT_FALSE(isFree) << when;
    };
    auto blocks = [](test::WorldFixture& world) {  // every generated or restored object
        int n = 0;
        for (const engine::ObjectRef& r : world.host->GetRootObjects()) n += r.Get() && r->Name() == "Block";
        return n;
    };
    test::WorldFixture world;
    world.Load({0, 0, 0}, {29, 0, 29}, true, gate);
    expectGateCells(world, "generated");
    const int made = blocks(world);
    const auto generated = world.Placed();
    EXPECT_EQ(std::count(generated.begin(), generated.end(), "8,9:Gate"), 1);

    world.Reload();
    expectGateCells(world, "restored");
    EXPECT_EQ(world.Placed(), generated) << "no second copies, nothing lost";
    EXPECT_FALSE(world.host->GetSettings().HasKey("cell_0_0_8_9"));
    EXPECT_EQ(blocks(world), made);

    ASSERT_TRUE(world.host->LoadScene("Other"));
    world.host.Run(1);
    world.host->GetSettings().SetInt("cell_0_0_9_10", 1);  // an oak grown there by an older save
    ASSERT_TRUE(world.host->LoadScene("W"));
    world.host.Run(1);  // the scene comes at the end of this frame, the oak with it
    EXPECT_EQ(blocks(world), made + 1) << "the oak was restored";
    world.host.Run(1);
    expectGateCells(world, "over an older save");
    EXPECT_EQ(blocks(world), made) << "and went";
    EXPECT_EQ(world.Placed(), generated);
}

// The debug key of the world scene draws the shipped map's cells.
TEST(MapController, TheDebugKeyDrawsTheWorldsCells) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    ASSERT_TRUE(host->LoadScene("World"));
    host.Run(1);
    host->GetInput().PressKey(Sim::CellsDebugKey::Key);
    host.Run(1);
    host->GetInput().ReleaseKey(Sim::CellsDebugKey::Key);
    EXPECT_EQ(engine::DebugLines::Of(*host)->Lines().size(), host->FindComponent<MapController>()->Cells().KeyCount());
}

}  // namespace
