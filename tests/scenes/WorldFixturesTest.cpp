#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"
#include "game/world/GridRound.h"
#include "game/world/MapController.h"
#include "game/world/MapFixture.h"
#include "support/TestHost.h"

namespace {

// The farm's own pieces take their cells before the world is generated: nothing grows in the
// house, in front of its door, on the portals or on the paths between them, and a restored
// world has each piece once.
TEST(WorldFixtures, TheFarmsPiecesKeepTheirCellsClearAndComeBackOnce) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    const char* pieces[] = {"FarmHouse", "FrontDoor", "PortalMeadow", "PortalRuins", "PathToDoor", "PathToPortals", "Pond"};
    std::size_t placed = 0;
    for (const char* run : {"generated", "restored"}) {
        ASSERT_TRUE(host->LoadScene("World"));
        host.Run(2);
        const Sim::MapController& map = *host->FindComponent<Sim::MapController>();
        for (const char* name : pieces) {
            const engine::GameObject* piece = host->Find(name);
            ASSERT_TRUE(piece) << name;
            const auto* fixture = piece->GetComponent<Sim::MapFixture>();
            ASSERT_TRUE(fixture) << name;
            const glm::vec3 at = piece->Position();
            const float x0 = Sim::GridRound(at.x - fixture->size.x * 0.5f), z0 = Sim::GridRound(at.z - fixture->size.y * 0.5f);
            for (float x = x0; x < x0 + fixture->size.x; ++x)
                for (float z = z0; z < z0 + fixture->size.y; ++z) {
                    const Sim::MapCell* cell = map.Cells().Find({x, 0, z});
                    EXPECT_TRUE(cell && cell->BuildObject.Get() == piece) << run << ": " << name << " at " << x << "," << z;
                }
        }
        // A second farmhouse would be a copy of its model, by the model's own name.
        const glm::vec3 house = host->Find("FarmHouse")->Position();
        for (const engine::ObjectRef& root : host->GetRootObjects())
            if (root.Get() && root->Name() == "Cottage") {
                EXPECT_GT(glm::distance(root->Position(), house), 4.0f) << run;
            }
        std::size_t count = 0;
        for (std::size_t i = 0; i < map.Cells().KeyCount(); ++i)
            if (const Sim::MapCell* c = map.Cells().CellAt(i)) count += c->IsStartCell;
        if (placed) {
            EXPECT_EQ(count, placed) << "the restored world has what the generated one had";
        }
        placed = count;
    }
}

}  // namespace
