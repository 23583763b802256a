/*
 * Runs the headless game on small scenes with scripted input and judges the sound it wrote by
 * measuring it: onset times, level per channel, sign changes, or sample by sample against another
 * mix. A test first puts its scenes into an AudioRun, then calls Run, which hands back a Mix. Most
 * scenes come from builder functions that splice one varying value into a JSON text. The exact
 * comparisons rely on two runs with the same input giving the same samples, so a game run that
 * stopped being repeatable would fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "game/audio/AudioRun.h"

namespace {

// The character on open ground (or on a floor when the ground is untagged), the camera
// behind it, nothing else that makes a sound.
std::string WalkScene(const std::string& groundTag) {
    // The ground is a unit box scaled to a height of 1 and centred at y -0.5, so its top lies at y
    // 0. The capsule's foot is at the player's origin, which starts 0.2 above that, so the silence
    // check before 1 s covers this short drop as well.
    return R"({"objects": [
  {"name": "Ground", "tag": ")" + groundTag + R"(", "layer": 10, "position": [0, -0.5, 0], "scale": [100, 1, 100],
   "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]},
  {"name": "Player", "tag": "Player", "template": "player/Player", "position": [0, 0.2, 0],
   "components": [{"type": "Rigidbody", "fields": {"mass": 1, "freezeRotation": true}},
                  {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2, "center": [0, 1, 0]}},
                  {"type": "PlayerController"}]},
  {"name": "Main Camera", "position": [0, 6, -8], "euler": [35, 0, 0], "components": [{"type": "Camera"}]}]})";
}

// Walks forward from 1 s to 3 s.
constexpr const char* kWalk = R"({"events": [{"from": 1.0, "to": 3.0, "axis": "Vertical", "value": 1.0}]})";

TEST(ScriptedMix, FootstepsStartWithTheWalkAndFollowItsCycle) {
    test::AudioRun run;
    run.Scene("Walk", WalkScene("Ground"));
    const test::Mix mix = run.Run("Walk", 3.5, kWalk);
    EXPECT_EQ(mix.rate, 44100);
    EXPECT_LT(mix.Peak(0, 1.0), 1e-4f) << "silence before the first step";
    // An onset needs 0.02 after at least 30 ms under 0.005. The window runs past the end of the
    // walk at 3.0 s to catch a last step that sounds late.
    const std::vector<double> steps = mix.Onsets(1.0, 3.3, 0.02f);
    // A step every 0.25 s over 2 s of walking makes about 8, so 7 leaves room for the start. It
    // has to be an ASSERT, as the lines below read the first step and index the gaps.
    ASSERT_GE(steps.size(), 7u) << ::testing::PrintToString(steps);
    EXPECT_LT(steps.front(), 1.4);
    // Two steps per 0.5 s walk clip.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < steps.size(); ++i) gaps.push_back(steps[i] - steps[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    // Once sorted, the middle gap is the median and the ends are the shortest and longest. A
    // missed step would show as a gap near 0.5 and a doubled one as a gap near 0, which the median
    // alone would hide.
    EXPECT_NEAR(gaps[gaps.size() / 2], 0.25, 0.02);
    EXPECT_NEAR(gaps.front(), 0.25, 0.03);
    EXPECT_NEAR(gaps.back(), 0.25, 0.03);
}

TEST(ScriptedMix, FootstepsSoundOfWhatTheCharacterStandsOn) {
    test::AudioRun run;
    run.Scene("Grass", WalkScene("Ground"));
    run.Scene("Floor", WalkScene("Untagged"));
    const double grass = run.Run("Grass", 3, kWalk).CrossingsPerSecond(1.2, 3);
    const double floor = run.Run("Floor", 3, kWalk).CrossingsPerSecond(1.2, 3);
    EXPECT_GT(grass, 2 * floor) << "grass rustles, wood knocks";
}

std::string EmitterScene(float x) {
    // The camera gets no position or angle, so only x moves the sound to one side. std::to_string
    // writes -6 as -6.000000, which is still a valid JSON number.
    return R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Chopping", "position": [)" + std::to_string(x) + R"(, 0, 8],
   "components": [{"type": "SoundEmitter", "fields": {"sound": "chop", "playOnStart": true}}]}]})";
}

TEST(ScriptedMix, EffectsArePannedToTheSideTheyHappenOn) {
    test::AudioRun run;
    struct Case {
        const char* scene;
        float x, minRatio, maxRatio;  // right over left
    };
    // The ratio is right over left: at most 0.5 from the left, at least 2 from the right, within 5
    // percent of even straight ahead. The 1e9 stands for no real upper limit, but a left channel
    // of pure zeros gives infinity and still fails.
    for (const Case c : {Case{"Left", -6, 0, 0.5f}, Case{"Ahead", 0, 0.95f, 1.05f}, Case{"Right", 6, 2, 1e9f}}) {
        run.Scene(c.scene, EmitterScene(c.x));
        const test::Mix mix = run.Run(c.scene, 0.6);
        const float left = mix.Rms(mix.left, 0, 0.6), right = mix.Rms(mix.right, 0, 0.6);
        // Stops before the division when nothing was heard, since 0 / 0 is not a number and would
        // blame the panning.
        ASSERT_GT(left + right, 0.01f) << c.scene;
        EXPECT_GE(right / left, c.minRatio) << c.scene;
        EXPECT_LE(right / left, c.maxRatio) << c.scene;
    }
}

std::string MusicScene(bool music) {
    // Both variants must stay alike except for the Sound object, because the test compares their
    // mixes exactly.
    return std::string(R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},)") +
           (music ? R"({"name": "Sound", "components": [{"type": "MusicPlayer", "fields": {"music": "music_farm", "fadeSeconds": 0}}]},)"
                  : "") +
           R"({"name": "Chopping", "position": [0, 0, 8],
   "components": [{"type": "SoundEmitter", "fields": {"sound": "chop", "playOnStart": true}}]}]})";
}

TEST(ScriptedMix, MusicVolumeZeroLeavesTheEffectsAlone) {
    test::AudioRun run;
    run.Scene("WithMusic", MusicScene(true));
    run.Scene("EffectsOnly", MusicScene(false));
    const test::Mix effectsOnly = run.Run("EffectsOnly", 2);
    const test::Mix withMusic = run.Run("WithMusic", 2);
    EXPECT_GT(withMusic.Rms(withMusic.left, 1, 2), 0.01f) << "the music plays at the default volume";
    // Set only after the two runs above, which need the default volume. The same scene then runs
    // again with the new setting.
    run.Volume("musicVolume", 0);
    const test::Mix muted = run.Run("WithMusic", 2);
    EXPECT_GT(muted.Peak(0, 0.5), 0.05f) << "the effect still sounds";
    // Comparing the whole vectors checks their length and each sample, so muted music must add
    // exactly nothing to the effect.
    EXPECT_EQ(muted.left, effectsOnly.left);
    EXPECT_EQ(muted.right, effectsOnly.right);
}

}  // namespace

namespace {

// The first moment two mixes of the same run differ, or the end when they never do.
double FirstDifference(const test::Mix& a, const test::Mix& b) {
    // Only the shared length is compared. Mixes that differ in length alone give the end of the
    // shorter one.
    const std::size_t n = std::min(a.left.size(), b.left.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a.left[i] != b.left[i] || a.right[i] != b.right[i]) return double(i) / a.rate;
    return double(n) / a.rate;
}

// The world scene's own sounds at a key press: the same seeded run with and without the key
// is the same mix, sample for sample, until the frame of the press (its sound starts with the
// audio of that frame).
TEST(ScriptedMix, KeysOfTheWorldSceneSoundAtOnce) {
    test::AudioRun run;
    // The shipped scene goes into this run's own folder. Without overwrite_existing the copy would
    // throw if a World.json were already there.
    std::filesystem::copy_file(std::filesystem::path(HOMESTEAD_ASSETS_DIR) / "scenes" / "World.json",
                               run.ScenePath("World"), std::filesystem::copy_options::overwrite_existing);
    const test::Mix quiet = run.Run("World", 1.5);
    for (const char* key : {"Space", "F1", "I", "C"}) {
        const std::string script = std::string(R"({"events": [{"at": 1.0, "key": ")") + key + R"("}]})";
        const double at = FirstDifference(quiet, run.Run("World", 1.5, script));
        // The lower bound is 0.975 s, one and a half frames of 1/60 s before the press, so an
        // earlier difference means the runs were not alike. A key without sound leaves the mixes
        // equal, and the result of about 1.5 s fails the upper bound.
        EXPECT_GE(at, 1.0 - 1.5 / 60) << key;
        EXPECT_LT(at, 1.1) << key << " makes no sound";
    }
}

}  // namespace

namespace {

std::string AmbienceScene(float skyTime) {
    return R"({"objects": [
  {"name": "Sky", "components": [{"type": "SkyRenderer", "fields": {"startTime": )" + std::to_string(skyTime) +
           R"(, "progressTime": false}}]},
  {"name": "Sound", "components": [{"type": "AmbienceController", "fields": {"volume": 1}}]}]})";
}

// The loops start with the first frame's audio, so after their fade-in the mix is, sample
// for sample, the day loop and the night loop weighted by the time of day.
TEST(ScriptedMix, AmbienceIsTheDayAndNightLoopsWeightedByTheSky) {
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::SoundLibrary sounds(std::filesystem::path(HOMESTEAD_ASSETS_DIR) / "sounds", log);
    const engine::SoundClip& day = *sounds.Find("ambience_day");
    const engine::SoundClip& night = *sounds.Find("ambience_night");
    test::AudioRun run;
    struct Case {
        const char* scene;
        float skyTime, dayWeight;
    };
    for (const Case c : {Case{"Noon", 0.5f, 1}, Case{"Midnight", 0.0f, 0}, Case{"Dawn", 0.25f, 0.5f}}) {
        run.Scene(c.scene, AmbienceScene(c.skyTime));
        const test::Mix mix = run.Run(c.scene, 3);
        double error = 0, signal = 0;
        // Starts at 2.2 s to leave the fade-in out. Sample i of the mix is matched with sample i
        // of each clip, wrapped at that clip's own length, so a loop that began even a little late
        // would not line up.
        for (std::size_t i = mix.At(2.2); i < mix.At(3); ++i) {
            const float expected = c.dayWeight * day.Data()[i % day.Frames()] +
                                   (1 - c.dayWeight) * night.Data()[i % night.Frames()];
            error += double(mix.left[i] - expected) * (mix.left[i] - expected);
            signal += double(expected) * expected;
        }
        // The limit is on energy: a thousandth of it is about 3 percent in amplitude, which leaves
        // room for 16-bit rounding. The next check keeps near-silent clips from making this one
        // meaningless.
        EXPECT_LT(error, 1e-3 * signal) << c.scene;
        EXPECT_GT(signal, 1.0) << c.scene;
    }
}

}  // namespace
