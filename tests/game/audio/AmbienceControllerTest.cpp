#include <gtest/gtest.h>

#include "game/audio/AmbienceController.h"

namespace {

TEST(AmbienceController, DayLoopFollowsTheSkysTimeOfDay) {
    struct Case {
        float time, day;
    };
    // Night, dawn, noon, dusk, night again, and sky times past the first day.
    for (const Case c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{0.9f, 0}, Case{3.5f, 1},
                         Case{7.05f, 0}}) {
        EXPECT_NEAR(Sim::AmbienceController::DayWeight(c.time), c.day, 1e-5) << c.time;
    }
}

}  // namespace
