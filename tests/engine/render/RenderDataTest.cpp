/*
 * Checks the data that rendering works from, without drawing anything: the camera's mapping
 * between screen points and rays, the materials each mesh renderer holds, and how long debug lines
 * stay listed. Each test loads a small JSON scene into its own TestHost and reads the results
 * straight from the components or from the DebugLines object.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "support/TestHost.h"

using ::testing::HasSubstr;

namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, RaysThroughScreenPointsFollowFieldOfViewAspectAndPlacement) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [
        {"name": "Cam", "position": [1, 2, 3], "euler": [0, 90, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 90, "nearClipPlane": 0.5}}]}]})");
    host->LoadScene("S");
    // Twice as wide as high gives the aspect of 2 and puts the screen's centre at (100, 50).
    engine::Screen::Of(*host)->SetSize(200, 100);
    engine::Camera* cam = engine::Camera::Main(*host);
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);

    // Turned 90 degrees about y, the camera looks along +x.
    const engine::Ray centre = cam->ScreenPointToRay({100, 50});
    ExpectNear(centre.direction, {1, 0, 0});
    // Rays begin on the near plane, not at the camera: x is 1 + 0.5 along the view direction.
    ExpectNear(centre.origin, {1.5f, 2, 3});
    // The top edge is 45 degrees up (vertical field of view 90); the right edge is
    // atan(2) to the side: its camera-space direction is (2, 0, 1).
    ExpectNear(cam->ScreenPointToRay({100, 100}).direction, glm::normalize(glm::vec3(1, 1, 0)));
    // The quarter turn takes camera z to world x and camera x to world -z, so (2, 0, 1) becomes
    // (1, 0, -2).
    ExpectNear(cam->ScreenPointToRay({200, 50}).direction, glm::normalize(glm::vec3(1, 0, -2)));
    // A point's screen place gives a ray back through it.
    const glm::vec3 p(7, 3, 1);
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    // z is the depth along the view, counted from the camera and not from the near plane: 7 - 1 =
    // 6.
    EXPECT_NEAR(s.z, 6, 1e-4f);
    const engine::Ray back = cam->ScreenPointToRay({s.x, s.y});
    const float along = glm::dot(p - back.origin, back.direction);
    // The tolerance is wider here, as the point has gone to the screen and back and picks up
    // rounding both ways.
    ExpectNear(back.GetPoint(along), p, 1e-3f);
}

TEST(MeshRenderer, EveryObjectOwnsItsMaterialsAndBadOnesAreReported) {
    test::TestHost host;
    host.WriteAsset("templates/Box.json", R"({"name": "Box", "components": [{"type": "MeshRenderer", "fields":
        {"mesh": "Cube", "materials": [{"mainTexture": "ground/grass", "mainTextureOffset": [0.5, 0]}]}}]})");
    host.WriteAsset("scenes/S.json", R"({"objects": [
        {"name": "A", "template": "Box"}, {"name": "B", "template": "Box"},
        {"name": "Bare", "components": [{"type": "MeshRenderer"}]},
        {"name": "Bad", "components": [{"type": "MeshRenderer", "fields":
            {"materials": [{"mainTexture": "../../secret"}], "model": "a/../b"}}]}]})");
    host->LoadScene("S");
    auto* a = host->Find("A")->GetComponent<engine::MeshRenderer>();
    auto* b = host->Find("B")->GetComponent<engine::MeshRenderer>();
    // A and B come from one template; if they shared a material, B would show this offset and
    // alpha too.
    a->GetMaterial().mainTextureOffset.x = 1.5f;
    a->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(b->GetMaterial().mainTextureOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(b->Alpha(), 1.0f);
    EXPECT_EQ(b->GetMaterial().mainTexture, "ground/grass");
    // Without a material list there is still one material, so GetMaterial has something to return.
    EXPECT_EQ(host->Find("Bare")->GetComponent<engine::MeshRenderer>()->Materials().size(), 1u);
    const auto log = host.TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("\"../../secret\" is not a texture name"));
    EXPECT_THAT(log[1], HasSubstr("\"a/../b\" is not a model name"));
}

TEST(DebugLines, LastForTheirDurationOfGameTime) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": []})");
    host->LoadScene("S");
    // At ten frames a second the 0.25 s line is still listed after 0.1 and 0.2 s and gone at 0.3
    // s.
    host.Run(1, 10);
    engine::DebugLines::Draw(*host, {0, 0, 0}, {1, 0, 0}, engine::Color::Red(), 0);
    engine::DebugLines::Draw(*host, {0, 0, 0}, {0, 1, 0}, engine::Color::Green(), 0.25f);
    auto& lines = *engine::DebugLines::Of(*host);
    EXPECT_EQ(lines.Lines().size(), 2u);
    host.Run(1, 10);
    ASSERT_EQ(lines.Lines().size(), 1u) << "a line without duration lasts one frame";
    EXPECT_EQ(lines.Lines()[0].color, engine::Color::Green());
    host.Run(1, 10);
    EXPECT_EQ(lines.Lines().size(), 1u);
    host.Run(1, 10);
    EXPECT_TRUE(lines.Lines().empty());
}

}  // namespace
