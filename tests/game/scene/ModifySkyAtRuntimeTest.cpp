/*
 * Checks a component that recolours the first key of two sky colour groups with a hue that runs
 * with the time since the scene was loaded. Tint is called with chosen times for exact colours,
 * then frames are run to show that the component takes the time from the host. A sky lacking a
 * needed key must stay unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/scene/ModifySkyAtRuntime.h"
#include "platform/sky/SkyRenderer.h"
#include "support/TestHost.h"

using ::testing::HasSubstr;

namespace {

// Time of day is frozen so that it cannot shift the sky. The middle group has a single key, so the
// blended colour equals that key; the upper group has a second key to show that only the first
// changes.
const char* kSky = R"({"objects": [{"name": "Sky", "components": [
  {"type": "SkyRenderer", "fields": {"progressTime": false, "profiles": [{"name": "P", "groups": [
    {"name": "SkyUpperColorKey", "keys": [{"time": 0.2, "color": [0, 0, 0]}, {"time": 0.7, "color": [0.5, 0.5, 0.5]}]},
    {"name": "SkyMiddleColorKey", "keys": [{"time": 0.4, "color": [0, 0, 0]}]},
    {"name": "SkyLowerColorKey", "keys": [{"time": 0.4, "color": [0.1, 0.2, 0.3]}]}]}]}},
  {"type": "ModifySkyAtRuntime"}]}]})";

void ExpectColor(const engine::Color& c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, 1e-5f);
    EXPECT_NEAR(c.g, g, 1e-5f);
    EXPECT_NEAR(c.b, b, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(ModifySkyAtRuntime, FirstKeysFollowTheHueOfTheTimeSinceLoad) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", kSky);
    host->LoadScene("S");
    auto* sky = platform::SkyRenderer::Current(*host);
    auto* tint = host->Find("Sky")->GetComponent<Sim::ModifySkyAtRuntime>();
    platform::SkyProfile& p = *sky->ActiveProfile();

    // The colour has saturation 0.8 and value 0.8: the strongest channel is 0.8 and the weakest
    // 0.8 * (1 - 0.8) = 0.16.
    tint->Tint(0);  // hue 0: a muted red
    ExpectColor(p.Group("SkyMiddleColorKey")->keys[0].color, 0.8f, 0.16f, 0.16f);
    ExpectColor(p.Group("SkyUpperColorKey")->keys[0].color, 0.8f, 0.16f, 0.16f);
    // 10 / 3 * 0.15 = 0.5, half a turn of the hue.
    tint->Tint(10.0 / 3);  // hue 0.5 at speed 0.15: a muted cyan
    ExpectColor(p.Group("SkyMiddleColorKey")->keys[0].color, 0.16f, 0.8f, 0.8f);
    ExpectColor(p.Group("SkyUpperColorKey")->keys[0].color, 0.16f, 0.8f, 0.8f);
    ExpectColor(sky->Lighting().Color("SkyMiddleColorKey"), 0.16f, 0.8f, 0.8f);  // the sky was re-applied
    // Nothing else changes.
    EXPECT_EQ(p.Group("SkyUpperColorKey")->keys[1].color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(p.Group("SkyLowerColorKey")->keys[0].color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(sky->TimeOfDay(), 0.3f);

    // Each frame uses the time since the scene was loaded: 1/0.15 s is one full turn.
    host.Run(100, 30);
    const engine::Color c = p.Group("SkyMiddleColorKey")->keys[0].color;
    // 100 frames at 30 per second are again 10 / 3 s. A clock one frame off would move the hue by
    // 0.005 and a channel by about 0.019, far outside the tolerance.
    ExpectColor(c, 0.16f, 0.8f, 0.8f);
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST(ModifySkyAtRuntime, SkyWithoutTheKeysIsReportedOnceAndLeftAlone) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Sky", "components": [
      {"type": "SkyRenderer", "fields": {"profiles": [{"name": "P", "groups": [
        {"name": "SkyUpperColorKey", "keys": [{"time": 0.2, "color": [0, 0, 0]}]},
        {"name": "SkyMiddleColorKey", "keys": []}]}]}},
      {"type": "ModifySkyAtRuntime"}]}]})");
    host->LoadScene("S");
    host.Run(5);
    const auto log = host.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("group \"SkyMiddleColorKey\" has no key"));
    // The upper group does have a key, yet it stays black: one missing key keeps the other group
    // from being tinted too.
    EXPECT_EQ(platform::SkyRenderer::Current(*host)->ActiveProfile()->Group("SkyUpperColorKey")->keys[0].color,
              (engine::Color{0, 0, 0, 1}));
}

}  // namespace
