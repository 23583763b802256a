#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/TestHost.h"

namespace {

// The farmer walks north from the start through the front door into the house, on through
// the room and out of its door, and keeps pushing against the house's wall outside: once
// out, the farmer stays out, with the key held and after it is let go.
TEST(WorldHouse, InAndOutThroughTheDoorsAndOutStaysOut) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    ASSERT_TRUE(host->LoadScene("World"));
    host.Play();
    engine::GameObject& player = *host->Find("Player");
    host->GetInput().SetAxis("Vertical", 1);
    host.Run(4 * 60);
    EXPECT_LT(player.Position().x, -90) << "inside the house, far from the farm";
    host.Run(5 * 60);
    EXPECT_NEAR(player.Position().x, 128, 1) << "back out at the front door";
    host->GetInput().SetAxis("Vertical", 0);
    host.Run(3 * 60);
    EXPECT_NEAR(player.Position().x, 128, 1) << "not carried back in";
    EXPECT_GT(player.Position().z, 133);
}

}  // namespace
