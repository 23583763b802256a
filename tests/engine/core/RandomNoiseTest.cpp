/*
 * Checks the random generator, Perlin noise and colour conversion against their ranges, edge cases
 * and known values. Seeds and sample points are fixed, so a failure repeats from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Noise.h"
#include "engine/core/Random.h"

namespace {

TEST(Random, RangesAndSeeds) {
    engine::Random random(42), same(42), other(43);
    bool sawLow = false, sawHigh = false, sawZero = false, sawOne = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper bound, so 100 is the highest result; the float
        // range below may reach both ends.
        const int n = random.Range(0, 101);
        ASSERT_TRUE(n >= 0 && n < 101);
        sawLow |= n == 0;
        sawHigh |= n == 100;
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
        const float v = random.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        // With 20000 draws, missing a band one thousandth wide is very unlikely, so the flags show
        // that the ends are really reached.
        sawZero |= v < 1e-3f;
        sawOne |= v > 1 - 1e-3f;
    }
    EXPECT_TRUE(sawLow && sawHigh && sawZero && sawOne);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    // A fresh generator is needed, because random has already advanced while same has not been
    // drawn from yet.
    engine::Random a(42), b(43);
    int differ = 0;
    for (int i = 0; i < 10; ++i) {
        const auto x = same.NextBits();
        EXPECT_EQ(x, a.NextBits());
        differ += x != b.NextBits();
    }
    // One difference in ten is enough, since two seeds may agree on a single draw by chance.
    EXPECT_GT(differ, 0);
    (void)other;
}

TEST(Noise, PerlinStaysInZeroToOneAndIsSmooth) {
    float low = 1, high = 0;
    // The uneven steps land at many different places within the noise cells, on both sides of
    // zero.
    for (float x = -20; x < 20; x += 0.173f)
        for (float y = -20; y < 20; y += 0.191f) {
            const float n = engine::PerlinNoise(x, y);
            ASSERT_TRUE(n >= 0 && n <= 1);
            low = std::min(low, n);
            high = std::max(high, n);
            EXPECT_LT(std::abs(engine::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    // Rules out noise that keeps within its range by hardly varying.
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
    // Gradient noise is zero at whole coordinates, which is the middle of the 0 to 1 range.
    EXPECT_FLOAT_EQ(engine::PerlinNoise(3, 7), 0.5f);
}

TEST(Color, HsvToRgb) {
    struct Case {
        float h, s, v;
        engine::Color rgb;
    };
    // Hue runs from 0 to 1 and wraps, so 1 is red again; 1/6 lies between red and green and gives
    // yellow. With saturation 0 the hue does not matter and the value alone sets the grey.
    for (const Case& c : {Case{0, 1, 1, {1, 0, 0, 1}}, Case{1.0f / 3, 1, 1, {0, 1, 0, 1}},
                          Case{2.0f / 3, 1, 1, {0, 0, 1, 1}}, Case{1, 1, 1, {1, 0, 0, 1}}, Case{0.5f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
                          Case{1.0f / 6, 1, 1, {1, 1, 0, 1}}}) {
        const engine::Color got = engine::HsvToRgb(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.rgb.r, 1e-5) << c.h;
        EXPECT_NEAR(got.g, c.rgb.g, 1e-5) << c.h;
        EXPECT_NEAR(got.b, c.rgb.b, 1e-5) << c.h;
    }
}

}  // namespace
