/*
 * Checks how stored volume percents become mixer gains, with defaults for unset keys and clamping
 * outside 0 to 100.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace {

// The settings screen stores whole percents; the mixer takes 0 to 1.
TEST(AudioVolumes, ReadsThePercentsTheSettingsScreenStores) {
    struct Case {
        int stored;  // -1: never set
        float music;
    };
    // An unset music volume reads as 0.6, 250 is cut to 1 and -5 is raised to 0.
    for (const Case c : {Case{-1, 0.6f}, Case{60, 0.6f}, Case{0, 0}, Case{100, 1}, Case{250, 1}, Case{-5, 0}}) {
        engine::Log log;
        engine::Settings settings({}, log);
        if (c.stored != -1) settings.SetInt(engine::AudioVolumes::kMusicKey, c.stored);
        const engine::AudioVolumes v = engine::AudioVolumes::Read(settings);
        EXPECT_FLOAT_EQ(v.music, c.music) << c.stored;
        // Master and effects are not written here, so they keep their default of 1.
        EXPECT_FLOAT_EQ(v.master, 1) << c.stored;
        EXPECT_FLOAT_EQ(v.effects, 1) << c.stored;
    }
}

}  // namespace
