/*
 * Runs the shipped World scene at 60 frames a second and checks the player in three stages, each
 * starting from the state the one before left: landing, a second of walking, then a jump.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "game/player/PlayerController.h"
#include "support/TestHost.h"

namespace {

// The world scene's player as authored: lands once on the ground, walks and jumps.
TEST(WorldPlayer, StandsOnTheGroundWalksAndJumps) {
    test::TestHost host(std::filesystem::path(HOMESTEAD_ASSETS_DIR));
    ASSERT_TRUE(host->LoadScene("World"));
    host.Play();
    engine::GameObject* player = host->Find("Player");
    ASSERT_NE(player, nullptr);
    auto* animator = host->Find("PlayerModel")->GetComponent<engine::Animator>();
    host.Run(60);
    auto log = host.TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ground"), 1);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_NEAR(player->Position().y, 0.0f, 0.01f);

    const glm::vec3 start = player->Position();
    host->GetInput().SetAxis("Vertical", 1);
    host.Run(60);
    // Sixty frames are one second, so the walk covers 2 units a second; a slow start would miss
    // the 0.01 margin.
    EXPECT_NEAR(player->Position().z - start.z, 2.0f, 0.01f);
    EXPECT_EQ(animator->CurrentState(), "Walk");

    // The axis goes back to 0 before the jump, so that the landing ends in Idle, not Walk.
    host->GetInput().SetAxis("Vertical", 0);
    host->GetInput().PressKey(engine::Key::Space);
    host.Run(1);
    host->GetInput().ReleaseKey(engine::Key::Space);
    host.Run(15);
    EXPECT_GT(player->Position().y, 0.3f) << "in the air";
    EXPECT_EQ(animator->CurrentState(), "Jump");
    host.Run(120);
    EXPECT_NEAR(player->Position().y, 0.0f, 0.01f) << "landed";
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

}  // namespace
