/*
 * Checks how a world is filled on its first start: which variant a sample picks, where vegetation
 * lands, and when nothing is placed. A fixture loads a map with generation on, then the tests read
 * back the placed objects and the stored isGenerate flag. That flag steers the start: absent leads
 * to generation, 0 to restoring the saved cells, and 2 to neither. Generating leaves it at 0, so a
 * case that expects generation needs a fresh fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/world/GridRound.h"

namespace {

using Sim::GenerationController;

TEST(GenerationController, VariantIndexIsTheNonNegativeRemainderOfTheWholeParts) {
    const struct {
        float x, z;
        int count, index;
    } cases[] = {
        {30, 60, 3, 0}, {31.9f, 60, 3, 1}, {-0.5f, 0.5f, 2, 0}, {-31, 2, 3, 1}, {-3, -3, 4, 2}, {7, 0, 1, 0},
    };
    // Fractions drop toward zero before the sum: (31.9, 60) gives 91, and 91 mod 3 is 1. A
    // negative remainder is lifted by the count: -31 + 2 = -29 leaves -2, which becomes 1.
    for (const auto& c : cases) EXPECT_EQ(GenerationController::VariantIndex(c.x, c.z, c.count), c.index) << c.x << "," << c.z;
}

// Without houses, every fine sample whose noise band picks a kind places that kind's variant
// at the start cell of a 1 x 1 footprint centred on the sample.
TEST(GenerationController, VegetationFollowsTheNoiseBandsAndTheIndexRule) {
    test::WorldFixture world(R"([
        {"kind": "SimItemDefinition", "name": "Bush", "guid": "00000000-0000-4000-8000-000000000001", "buildingComponent": "Bush"},
        {"kind": "SimItemDefinition", "name": "Oak", "guid": "00000000-0000-4000-8000-000000000002", "buildingComponent": "Oak"},
        {"kind": "SimItemDefinition", "name": "Fern", "guid": "00000000-0000-4000-8000-000000000003", "buildingComponent": "Fern"},
        {"kind": "SimItemDefinition", "name": "Cap", "guid": "00000000-0000-4000-8000-000000000004", "buildingComponent": "Cap"}])");
    world.Load({-40, 0, -20}, {170, 0, 150}, true);
    Sim::MapController& map = world.Map();
    GenerationController& generation = *world.Generation();
    // Ids are positions in the database above, so Bush and Fern, entries 0 and 2, share the grass
    // list.
    EXPECT_EQ(generation.grassIds, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(generation.treeIds, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(generation.shroomIds, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(generation.npcHouseIds.empty());
    std::size_t expected = 0;
    int bands[10] = {};
    for (float x = -40; x < 170; x += 3)
        for (float z = -20; z < 150; z += 3) {
            // 210 and 170 are the spans of the loaded bounds, 170 - (-40) and 150 - (-20); they
            // and both loops must change together with the Load call.
            const int band = GenerationController::NoiseBand(x, z, 210, 170, 100);
            ++bands[band];
            const std::vector<std::int32_t>* ids = band == 3 ? &generation.shroomIds
                                                   : band == 4 ? &generation.grassIds
                                                   : band == 5 ? &generation.treeIds
                                                               : nullptr;
            // Halves round to even, so x = -40 looks at cell -40 and x = -37 at cell -38.
            // Neighbouring samples still end up at least 2 cells apart and never compete for one.
            const Sim::BuildingComponent* there = map.GetBuilding({Sim::GridRound(x - 0.5f), 0, Sim::GridRound(z - 0.5f)});
            if (!ids) {
                ASSERT_FALSE(there) << x << "," << z;
                continue;
            }
            ++expected;
            ASSERT_TRUE(there) << x << "," << z;
            // With two grass kinds an even sum picks id 0 and an odd one id 2.
            EXPECT_EQ(there->id, (*ids)[std::size_t(GenerationController::VariantIndex(x, z, std::int32_t(ids->size())))]);
        }
    EXPECT_GT(bands[3] * bands[4] * bands[5], 0) << "the sample area shows every kind";
    // The loop looks only at sample cells; the total also catches objects placed anywhere else.
    EXPECT_EQ(world.Placed().size(), expected);
    EXPECT_EQ(world.host->GetSettings().GetInt("isGenerate", 1), 0);
}

// Houses come first; vegetation never displaces them. The same bounds and database give the
// same world, and the world comes back from its save instead of being generated again.
TEST(GenerationController, GeneratesTheSameWorldEveryTimeAndThenRestoresIt) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        test::WorldFixture world;
        world.Load({0, 0, 0}, {299, 0, 299}, true);
        const std::vector<std::string> placed = world.Placed();
        std::size_t houses = 0;
        // Entries read like "2,6:Hut", so the suffix counts the houses.
        for (const std::string& p : placed) houses += p.ends_with(":Hut");
        EXPECT_GT(houses, 0u);
        if (run == 0) {
            first = placed;
            world.Reload();
            EXPECT_EQ(world.Placed(), first) << "restored, not generated again";
        } else {
            EXPECT_EQ(placed, first);
        }
    }
}

TEST(GenerationController, EmptyAreasAndOtherFlagsPlaceNothing) {
    const struct {
        glm::vec3 start, end;
        int isGenerate;  // stored before the start; -1: absent
        // An empty area still counts as generated and stores 0, while a 2 stays untouched.
        int after;
    } cases[] = {
        {{10, 0, 0}, {10, 0, 50}, -1, 0},  // startPos.x >= endPos.x
        {{0, 0, 50}, {50, 0, 50}, -1, 0},  // startPos.z >= endPos.z
        {{0, 0, 0}, {90, 0, 90}, 2, 2},    // neither generated nor restored
    };
    for (const auto& c : cases) {
        test::WorldFixture world;
        if (c.isGenerate >= 0) world.host->GetSettings().SetInt("isGenerate", c.isGenerate);
        world.Load(c.start, c.end, true);
        EXPECT_TRUE(world.Placed().empty()) << c.start.x << "," << c.start.z;
        EXPECT_EQ(world.host->GetSettings().GetInt("isGenerate", -1), c.after);
    }
}

}  // namespace
