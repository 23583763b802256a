/*
 * Checks that the assert macro evaluates its condition only when asserts are on, and that a
 * component handle of the wrong type then ends the process.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

TEST(Assert, TestedWhenOnAndLeftUnevaluatedWhenOff) {
    int evaluated = 0;
    HOMESTEAD_ASSERT(++evaluated > 0, "counts its evaluations");
    // The switch doubles as the expected count: 1 evaluation when on, 0 when off.
    EXPECT_EQ(evaluated, HOMESTEAD_ASSERTS_ON);
#if HOMESTEAD_ASSERTS_ON
    EXPECT_DEATH(HOMESTEAD_ASSERT(evaluated < 0, "the count stays positive"),
                 "assertion failed: the count stays positive \\(evaluated < 0\\)");
#endif
}

#if HOMESTEAD_ASSERTS_ON
TEST(Assert, ComponentHandleOfTheWrongTypeStops) {
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    auto& object = host->CreateObject("Holder");
    object.AddComponent<test::Probe>();
    const engine::ComponentRef<test::Probe> right(object.Ref(), 0);
    EXPECT_EQ(right.Get(), &object.ComponentAt(0));
    // Slot 0 holds a Probe; making the mismatched handle is allowed, and only Get stops.
    const engine::ComponentRef<test::Quiet> wrong(object.Ref(), 0);
    EXPECT_DEATH(wrong.Get(), "a component handle's slot holds a component of its type");
}
#endif

}  // namespace
