/*
 * Checks that a state with an AnimationSetBool behaviour clears the bool it names when the state
 * is entered, and that leaving the name out is reported. Both tests write a machine and a scene
 * with one Animator, load the scene and then read the parameter or the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "support/TestHost.h"

namespace {

TEST(AnimationSetBool, EnteringItsStateClearsTheNamedBool) {
    test::TestHost host;
    host.WriteAsset("animations/M.json", R"({
      "parameters": [{"name": "Busy", "type": "bool", "default": true}, {"name": "Go", "type": "trigger"}],
      "states": [{"name": "Idle"},
                 {"name": "Rest", "behaviours": [{"type": "AnimationSetBool", "fields": {"m_boolName": "Busy"}}]}],
      "transitions": [{"from": "Idle", "to": "Rest", "conditions": [{"parameter": "Go"}]}]})");
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "M",
        "components": [{"type": "Animator", "fields": {"controller": "M"}}]}]})");
    host->LoadScene("S");
    auto* a = host->Find("M")->GetComponent<engine::Animator>();
    host.Run(3);
    // Busy defaults to true, and three frames in Idle leave it so; the false read later therefore
    // comes from entering Rest.
    EXPECT_TRUE(a->GetBool("Busy"));
    a->SetTrigger("Go");
    host.Run(1);
    EXPECT_FALSE(a->GetBool("Busy"));
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST(AnimationSetBool, NeedsABoolName) {
    test::TestHost host;
    host.WriteAsset("animations/M.json", R"({"states": [{"name": "A", "behaviours": [{"type": "AnimationSetBool"}]}]})");
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "M",
        "components": [{"type": "Animator", "fields": {"controller": "M"}}]}]})");
    host->LoadScene("S");
    // No frame has been run, so the missing name is found while loading.
    const auto log = host.TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "animations/M.json: states[0].behaviours[0]: m_boolName must name a bool parameter");
}

}  // namespace
