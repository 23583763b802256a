/*
 * Tests the sky's clock, its light over the day and the colour gradients of its profiles, with the
 * sky loaded from scene JSON. Time is counted in days, so 2.5 is noon of the third day, and
 * TimeOfDay is its fraction. Most tests stop the clock, set a time and call Apply, which computes
 * the Lighting they then read; changes to colour keys likewise stay unseen until Apply. The last
 * test feeds in malformed data and expects one log line each and a sky that still runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sky/SkyRenderer.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using platform::SkyRenderer;

// A sky object with the given SkyRenderer fields (JSON members, without braces).
SkyRenderer& LoadSky(test::TestHost& host, const std::string& fields) {
    // The fields are pasted in as text, so an empty string gives a sky with default settings. The
    // returned reference lasts only as long as this scene.
    host.WriteAsset("scenes/Sky.json", R"({"objects": [{"name": "Sky", "components": [
        {"type": "SkyRenderer", "fields": {)" + fields + R"(}}]}]})");
    EXPECT_TRUE(host->LoadScene("Sky"));
    SkyRenderer* sky = SkyRenderer::Current(*host);
    EXPECT_NE(sky, nullptr);
    return *sky;
}

// "Clear" comes first and is the active profile unless another is named. Its upper colour runs
// from red at 0.25 to blue at 0.75, its middle colour has a single key, and it has no lower group;
// the tests rely on each of these.
const char* kProfiles = R"("profiles": [
    {"name": "Clear", "groups": [
        {"name": "SkyUpperColorKey", "keys": [{"time": 0.25, "color": [1, 0, 0]}, {"time": 0.75, "color": [0, 0, 1]}]},
        {"name": "SkyMiddleColorKey", "keys": [{"time": 0.5, "color": "#00ff00"}]}]},
    {"name": "Storm", "groups": [{"name": "SkyUpperColorKey", "keys": [{"time": 0, "color": [0.2, 0.2, 0.2]}]}]}])";

float Brightness(const engine::Color& c) { return c.r + c.g + c.b; }

TEST(SkyRenderer, ClockStartsAtStartTimeAndRunsAtTheDayLength) {
    test::TestHost host;
    SkyRenderer& fast = LoadSky(host, R"("dayLengthMinutes": 1, "startTime": 2.5)");
    EXPECT_FLOAT_EQ(fast.SkyTime(), 2.5f);
    // Sixty frames make one second, and a day of one minute has 60 of them, so the clock moves by
    // 1/60 of a day.
    host.Run(60);  // one second of a one-minute day
    EXPECT_NEAR(fast.SkyTime(), 2.5 + 1.0 / 60, 1e-5);
    EXPECT_NEAR(fast.TimeOfDay(), 0.5 + 1.0 / 60, 1e-5);

    // The returned reference is ignored because the old sky is still current until the frame ends.
    // Afterwards fast is no longer valid, so the new sky is fetched again through Current.
    LoadSky(host, "");
    host.Run(1);  // the scene change happens at the end of the frame
    // Removes the start time and the progress of the frame just run, so that only the next 600
    // frames count: 10 of 1200 seconds.
    SkyRenderer::Current(*host)->SetTime(0);
    host.Run(600);  // ten seconds of a twenty-minute day
    EXPECT_NEAR(SkyRenderer::Current(*host)->SkyTime(), 10.0 / 1200, 1e-6);

    SkyRenderer::Current(*host)->progressTime = false;
    // A negative time wraps upwards into the day: -0.25 lies a quarter day before midnight, which
    // is 0.75, while SkyTime keeps the sign.
    SkyRenderer::Current(*host)->SetTime(-0.25f);
    host.Run(10);
    EXPECT_FLOAT_EQ(SkyRenderer::Current(*host)->SkyTime(), -0.25f);
    EXPECT_FLOAT_EQ(SkyRenderer::Current(*host)->TimeOfDay(), 0.75f);
}

TEST(SkyRenderer, LightIsBrightByDayDarkByNightAndBetweenAtDawnAndDusk) {
    test::TestHost host;
    SkyRenderer& sky = LoadSky(host, R"("progressTime": false)");
    // Returns a copy of the lighting, so the five results can be compared after later calls have
    // changed the sky.
    auto at = [&](float time) {
        sky.SetTime(time);
        sky.Apply();
        return sky.Lighting();
    };
    // Dawn and dusk lie equally far from noon, 0.24 of a day on either side, just inside the lit
    // part of the day.
    const auto midnight = at(0), dawn = at(0.26f), noon = at(0.5f), dusk = at(0.74f), lateNight = at(0.9f);
    EXPECT_EQ(midnight.sunIntensity, 0);
    EXPECT_EQ(lateNight.sunIntensity, 0);
    EXPECT_FLOAT_EQ(noon.sunIntensity, 1);
    EXPECT_GT(noon.sunDirection.y, 0.9f);
    EXPECT_LT(midnight.sunDirection.y, -0.9f);
    for (const auto& twilight : {dawn, dusk}) {
        EXPECT_GT(twilight.sunIntensity, 0);
        EXPECT_LT(twilight.sunIntensity, 1);
        EXPECT_GT(Brightness(twilight.ambientColor), Brightness(midnight.ambientColor));
        EXPECT_LT(Brightness(twilight.ambientColor), Brightness(noon.ambientColor));
    }
}

TEST(SkyRenderer, GradientsBlendTheirKeysAcrossTheDayAndMidnight) {
    test::TestHost host;
    SkyRenderer& sky = LoadSky(host, std::string(R"("progressTime": false, )") + kProfiles);
    const platform::SkyColorKeyGroup& upper = *sky.ActiveProfile()->Group("SkyUpperColorKey");
    EXPECT_EQ(upper.Evaluate(0.25f), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(upper.Evaluate(0.5f), (engine::Color{0.5f, 0, 0.5f, 1}));
    // The step from the last key to the first spans midnight, from 0.75 to 1.25. Time 0 counts as
    // 1.0, halfway through it; 0.875 is a quarter of the way, giving a quarter red and three
    // quarters blue.
    EXPECT_EQ(upper.Evaluate(0.0f), (engine::Color{0.5f, 0, 0.5f, 1})) << "past the last key towards the first";
    EXPECT_EQ(upper.Evaluate(0.875f), (engine::Color{0.25f, 0, 0.75f, 1}));
    EXPECT_EQ(sky.ActiveProfile()->Group("SkyMiddleColorKey")->Evaluate(0.1f), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(sky.ActiveProfile()->Group("SkyLowerColorKey"), nullptr);

    // Only the fraction counts for colours, so day 3.5 gives the same blend as 0.5.
    sky.SetTime(3.5f);
    sky.Apply();
    EXPECT_EQ(sky.Lighting().Color("SkyUpperColorKey"), (engine::Color{0.5f, 0, 0.5f, 1}));
    // Switching the profile updates the lighting by itself; no Apply follows before the next
    // check.
    sky.SetActiveProfile("Storm");
    EXPECT_EQ(sky.Lighting().Color("SkyUpperColorKey"), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

// What a sky tint does each frame: change the first key of two groups, then re-apply.
TEST(SkyRenderer, ReapplyShowsChangedKeysOfTheActiveProfile) {
    test::TestHost host;
    SkyRenderer& sky = LoadSky(host, std::string(R"("progressTime": false, "startTime": 0.5, )") + kProfiles);
    const engine::Color tint = engine::HsvToRgb(0.5f, 0.8f, 0.8f);
    sky.ActiveProfile()->Group("SkyMiddleColorKey")->keys.front().color = tint;
    sky.ActiveProfile()->Group("SkyUpperColorKey")->keys.front().color = tint;
    EXPECT_EQ(sky.Lighting().Color("SkyMiddleColorKey"), (engine::Color{0, 1, 0, 1})) << "not before the request";
    // The middle group has one key, so its colour becomes the tint exactly. The upper group at 0.5
    // is halfway between the tinted first key and the blue one, so it is only checked for having
    // changed.
    sky.Apply();
    EXPECT_EQ(sky.Lighting().Color("SkyMiddleColorKey"), tint);
    EXPECT_NE(sky.Lighting().Color("SkyUpperColorKey"), (engine::Color{0.5f, 0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(sky.TimeOfDay(), 0.5f) << "the time of day is untouched";
}

TEST(SkyRenderer, MalformedSkyDataGivesOneLineAndTheSkyGoesOn) {
    struct Case {
        std::string fields;
        std::string expected;
    };
    // The place of a fault is spelled out from the file down to the profile, and the cases add the
    // path below that. The last two cases are reported by the component instead, which falls back
    // to 20 minutes or to the first profile.
    const std::string where = R"(scenes/Sky.json: object "Sky": SkyRenderer.profiles: [0]: )";
    const Case cases[] = {
        {R"("profiles": [{"name": "A", "groups": [{"name": "G", "keys": [{"time": 0.6}, {"time": 0.5}]}]}])",
         where + "groups: [0]: keys[1]: keys must be in time order"},
        {R"("profiles": [{"name": "A", "groups": [{"name": "G", "keys": [{"time": 1.5}]}]}])",
         where + "groups: [0]: keys: [0]: time: must lie in [0, 1], got 1.500000"},
        {R"("profiles": [{"name": "A", "groups": [{"name": "G", "keys": [{"color": "blue"}]}]}])",
         where + R"(groups: [0]: keys: [0]: color: expected a colour like "#rrggbb", got "blue")"},
        {R"("profiles": [{"name": "A", "colour": 1}])", where + R"(unknown member "colour")"},
        {R"("profiles": [{"name": "A", "groups": [{"name": "G"}, {"name": "G"}]}])",
         where + R"(groups[1]: a second group named "G")"},
        {R"("profiles": [{"groups": []}])", where + "name: a sky profile needs a name"},
        {R"("dayLengthMinutes": 0)", R"(Sky: Sky/SkyRenderer: dayLengthMinutes must be above 0, got 0.000000; using 20)"},
        {std::string(kProfiles) + R"(, "activeProfile": "Fog")",
         R"(Sky: Sky/SkyRenderer: no sky profile named "Fog"; using "Clear")"},
    };
    for (const Case& c : cases) {
        test::TestHost host;
        SkyRenderer& sky = LoadSky(host, c.fields);
        // Several frames run so that a message repeated per frame would fail the exact list. Three
        // frames barely move the clock, so a time above 0.3 shows that the default start time
        // survived the bad data.
        host.Run(3);
        EXPECT_THAT(host.TakeLog(), ElementsAre(c.expected)) << c.fields;
        EXPECT_GT(sky.SkyTime(), 0.3f) << c.fields;
    }
}

}  // namespace
