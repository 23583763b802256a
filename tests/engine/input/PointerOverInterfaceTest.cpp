/*
 * Checks that Input asks the installed test about the current pointer position, here true left of
 * x 100, and that ConsumePointer forces a yes until EndFrame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

TEST(PointerOverInterface, AsksTheInstalledTestAtThePointerAndHoldsAConsumedPressForTheFrame) {
    engine::Input input;
    EXPECT_FALSE(input.PointerOverInterface());  // no interface: the world has every press

    input.SetInterfaceTest([](glm::vec2 p) { return p.x < 100; });
    input.SetPointer({50, 0});
    EXPECT_TRUE(input.PointerOverInterface());
    input.SetPointer({150, 0});
    EXPECT_FALSE(input.PointerOverInterface());

    input.ConsumePointer();
    EXPECT_TRUE(input.PointerOverInterface());
    input.EndFrame();
    EXPECT_FALSE(input.PointerOverInterface());
}

}  // namespace
