/*
 * Checks hunger and energy as they change through eating, work, sleep and passing time, then the
 * clock text and the bed's waking time. Times are counted in sky days: the whole part is the day
 * and the fraction the time of day, with 0 at midnight and 0.5 at noon. The host runs 60 frames a
 * second, so frame counts below turn directly into seconds and from there into parts of a day.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/persistence/Calendar.h"
#include "game/survival/Bed.h"
#include "game/survival/Needs.h"
#include "support/TestHost.h"

namespace {

// The farmer carries nothing but Needs, and the scene has no sky, so the day length falls back to
// the default and walking can only be told from the input.
class NeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.WriteAsset("scenes/N.json", R"({"objects": [{"name": "Farmer", "components": [{"type": "Needs"}]}]})");
        ASSERT_TRUE(host->LoadScene("N"));
        host.Run(1);
        needs = host->Find("Farmer")->GetComponent<Sim::Needs>();
        host.TakeLog();
    }
    test::TestHost host;
    Sim::Needs* needs = nullptr;
};

TEST_F(NeedsTest, EatingFillsUpToFullAndWorkEmptiesDownToZero) {
    needs->Restore(50, 21, "test");
    needs->Eat(15);
    EXPECT_FLOAT_EQ(needs->Hunger(), 65);
    // 65 + 80 would be 145; the surplus is lost at full.
    needs->Eat(80);
    EXPECT_FLOAT_EQ(needs->Hunger(), Sim::Needs::kFull);

    for (int i = 0; i < 7; ++i) needs->Worked();  // 3 energy a stroke: 21 -> 0
    EXPECT_FLOAT_EQ(needs->Energy(), 0);
    EXPECT_FLOAT_EQ(needs->SpeedFactor(), needs->exhaustedSpeed);
    EXPECT_FALSE(needs->CanWork());
    const auto log = host.TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "You are getting tired"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Too tired to work: sleep in your bed"), log.end());

    // Half a day of sleep is enough to fill energy from zero, which also lifts the work ban and
    // the slow pace.
    needs->Slept(0.5);
    EXPECT_FLOAT_EQ(needs->Energy(), Sim::Needs::kFull);
    EXPECT_TRUE(needs->CanWork());
    EXPECT_FLOAT_EQ(needs->SpeedFactor(), 1);
}

TEST_F(NeedsTest, HungerFallsWithGameTimeFasterWhileWalking) {
    // A sky day is 20 minutes without a sky: 60 s of standing costs a twentieth of a day's hunger.
    const float minute = needs->hungerPerDay / 20;
    host.Run(3600);
    EXPECT_NEAR(needs->Hunger(), 100 - minute, 0.05);
    host->GetInput().SetAxis("Vertical", 1);
    host.Run(3600);
    // The second minute comes on top of the first: one share for standing, then one multiplied by
    // the walking factor.
    EXPECT_NEAR(needs->Hunger(), 100 - minute - minute * needs->walkingFactor, 0.05);
}

TEST(NeedsNight, StayingUpLateTires) {
    // A sky of 1.2 minutes a day: one second of play is a seventy-second of a day.
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Sky", "components": [
        {"type": "SkyRenderer", "fields": {"dayLengthMinutes": 1.2, "startTime": 0.5}}]},
        {"name": "Farmer", "components": [{"type": "Needs"}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    auto* needs = host->Find("Farmer")->GetComponent<Sim::Needs>();
    // A day lasts 72 seconds here, so 18 seconds are a quarter of it, from 0.5 to 0.75. The next
    // 36 seconds are half a day, or twelve hours.
    host.Run(60 * 18);  // noon to 18:00: the day does not tire
    EXPECT_FLOAT_EQ(needs->Energy(), Sim::Needs::kFull);
    host.Run(60 * 36);  // to 06:00: nine of those hours late at night
    EXPECT_NEAR(needs->Energy(), Sim::Needs::kFull - needs->lateNightEnergyPerDay * 9 / 24, 0.5);
}

TEST_F(NeedsTest, ValuesFromOutsideAreKeptInRangeWithOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float hunger, energy, wantHunger, wantEnergy;
        // Values below zero become 0 and values above full become 100, while NaN counts as full.
        // Two bad values in one call, such as -5 and 500, still give a single log line.
        bool reported;
    } cases[] = {{40, 60, 40, 60, false}, {-5, 500, 0, 100, true}, {nan, 20, 100, 20, true}, {INFINITY, 0, 100, 0, true}};
    for (const Case& c : cases) {
        needs->Restore(c.hunger, c.energy, "Calendar.json");
        EXPECT_FLOAT_EQ(needs->Hunger(), c.wantHunger);
        EXPECT_FLOAT_EQ(needs->Energy(), c.wantEnergy);
        EXPECT_EQ(host.TakeLog().size(), c.reported ? 1u : 0u) << c.hunger << " " << c.energy;
    }
}

TEST(CalendarText, DayAndClockOfASkyTime) {
    struct Case {
        double skyTime;
        const char* text;
    } cases[] = {{0.3, "Day 1 07:12"}, {2.75, "Day 3 18:00"}, {0.999999, "Day 1 23:59"}, {-3, "Day 1 00:00"}, {NAN, "Day 1 00:00"}};
    // The day number starts at 1, so 2.75 is day 3 at 18:00. Minutes are cut off, not rounded,
    // which keeps 0.999999 at 23:59 instead of 24:00; negative and NaN times read as the very
    // first midnight.
    for (const Case& c : cases) EXPECT_EQ(Sim::Calendar::Text(c.skyTime), c.text) << c.skyTime;
}

TEST(BedWakeTime, FromTheEveningOnToTheNextMorning) {
    Sim::Bed bed;  // sleep from 18:00, wake at 06:00
    struct Case {
        double skyTime, wake;
    } cases[] = {{3.75, 4.25}, {3.9, 4.25}, {4.1, 4.25}, {4.5, 4.5}, {4.25, 4.25}, {4.7499, 4.7499}};
    // In the evening (3.75, 3.9) the bed wakes on the following day, and after midnight (4.1) on
    // the same one. In the daytime, from 4.25 up to just before 4.75, the given time comes back
    // unchanged, so no time is slept away.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bed.WakeTime(c.skyTime), c.wake) << c.skyTime;
}

}  // namespace
