#include <gtest/gtest.h>

#include "app/render/FrameScene.h"
#include "app/render/Frustum.h"

namespace {

// A camera at the origin looking along +z with a 90 degree view, near 1, far 100.
TEST(Frustum, KeepsWhatTheCameraCanSee) {
    app::CameraView camera;
    camera.position = {0, 0, 0};
    camera.rotation = glm::quat(1, 0, 0, 0);
    camera.fieldOfView = 90;
    camera.nearPlane = 1;
    camera.farPlane = 100;
    const app::Frustum f(camera.Projection(1) * camera.View());
    struct Case {
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    for (const Case& c : {Case{{0, 0, 10}, 0.5f, true},
                          {{0, 0, -10}, 0.5f, false},     // behind
                          {{0, 0, -10}, 11.5f, true},     // behind but reaching past the near plane
                          {{20, 0, 10}, 1, false},        // right of the view
                          {{10.5f, 0, 10}, 1, true},      // overlapping its right edge
                          {{0, -20, 10}, 1, false},       // below
                          {{0, 0, 150}, 10, false},       // past the far plane
                          {{0, 0, 0.5f}, 0.2f, false}}) { // before the near plane
        EXPECT_EQ(f.Intersects(c.centre, c.radius), c.visible)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius;
    }
}

// The world is left-handed: +x must land on the right of the picture.
TEST(Frustum, RightOfTheWorldIsRightOfThePicture) {
    app::CameraView camera;
    camera.position = {0, 0, 0};
    camera.rotation = glm::quat(1, 0, 0, 0);
    const glm::vec4 clip = camera.Projection(1) * camera.View() * glm::vec4(1, 1, 5, 1);
    EXPECT_GT(clip.x / clip.w, 0);
    EXPECT_GT(clip.y / clip.w, 0);
}

}  // namespace
