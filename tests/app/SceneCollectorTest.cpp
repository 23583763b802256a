/*
 * Checks what the collector gathers and how the view is culled, both against slower or random
 * ground truth. The first test changes one scene step by step and, after each frame, compares
 * three answers: a collector kept alive throughout, one made on the spot, and a plain walk of the
 * object tree. The walk culls with the camera the kept collector reported, so both judge the same
 * view. The second test throws seeded random spheres at random cameras and holds those that pass
 * the cull to the ground rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/ModelLibrary.h"
#include "app/render/SceneCollector.h"
#include "app/render/TextureLibrary.h"
#include "app/render/ViewCull.h"
#include "app/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Host.h"
#include "support/TestHost.h"

namespace {

// The position is local: under a parent it is an offset from it, and without one it is the place
// in the world.
engine::GameObject& Cube(engine::Host& host, const std::string& name, glm::vec3 at, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = host.CreateObject(name, parent);
    o.SetLocalPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh::Cube;
    return o;
}

// What a walk over every object finds in view, in the scene's order: the positions of the
// cubes whose renderers are on.
void Walk(const engine::GameObject& o, const app::ViewCull& cull, std::vector<glm::vec3>& out) {
    // Returning here skips the children too, which is right because nothing under an inactive
    // object is active in the hierarchy.
    if (!o.ActiveInHierarchy()) return;
    const auto* r = o.GetComponent<engine::MeshRenderer>();
    // Translation alone is enough, since no cube in this test is turned or scaled.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), o.Position());
    if (r && r->enabled && cull.Test(app::Primitive::Cube, world)) out.push_back(o.Position());
    for (const engine::ObjectRef& child : o.Children())
        if (const engine::GameObject* c = child.Get()) Walk(*c, cull, out);
}

std::vector<glm::vec3> Positions(const app::FrameScene& scene) {
    std::vector<glm::vec3> out;
    // The fourth column of a model matrix is its translation, so this is the cube's world
    // position.
    for (const app::DrawItem& item : scene.items) out.emplace_back(item.model[3]);
    return out;
}

// A collector kept over many frames of changes gathers what a walk over the whole scene finds
// and what a collector made afresh gathers, number for number, while looking only at the
// renderers near the view of a scene far larger than it.
TEST(SceneCollector, KeptUpToDateByTheNoticesItMatchesAWalkOfTheWholeScene) {
    std::string error;
    auto window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TestHost host;
    host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(host->LoadScene("Empty"));
    app::TextureLibrary textures(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
    app::ModelLibrary models(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
    // Made before any cube exists, so it has to learn of every one of them, and of each later
    // change, while it lives.
    auto kept = std::make_unique<app::SceneCollector>(*host, textures, models);

    engine::GameObject& eye = host->CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    // A field of 80 x 80 cubes 10 apart, the camera at its middle looking along +z.
    for (int x = -40; x < 40; ++x)
        for (int z = -40; z < 40; ++z) Cube(*host, "Field", {x * 10.0f + 3, 0, z * 10.0f + 3});
    engine::GameObject& cart = host->CreateObject("Cart");
    cart.SetLocalPosition({0, 0, 20});
    Cube(*host, "Wheel", {-1, 0, 0}, &cart);
    engine::GameObject& last = Cube(*host, "Wheel", {1, 0, 0}, &cart);
    engine::GameObject& far = Cube(*host, "Far", {0, 0, -300});

    // The steps build on each other and run in this order. The reference to the second wheel is
    // dead once its step destroys it, so no later step may use it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"a far cube moved into view", [&] { far.SetPosition({2, 1, 12}); }},
        {"and out again", [&] { far.SetPosition({0, 0, -300}); }},
        {"the cart switched off", [&] { cart.SetActive(false); }},
        {"and on", [&] { cart.SetActive(true); }},
        {"the cart moved, its wheels follow", [&] { cart.SetPosition({30, 0, 60}); }},
        {"a wheel turned off, a new cube made", [&] {
             // This writes a plain field rather than calling a setter, so the kept collector must
             // still come to the right answer without a call that announces it.
             last.GetComponent<engine::MeshRenderer>()->enabled = false;
             Cube(*host, "New", {-5, 0, 15});
         }},
        {"a wheel destroyed", [&] { host->Destroy(last); }},
        {"the far cube hung on the cart", [&] { far.SetParent(&cart, false); }},
        {"the camera turned round", [&] { eye.SetRotation(engine::EulerDegrees({0, 180, 0})); }},
        {"and walked off", [&] { eye.SetPosition({-250, 2, 0}); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        host.Run(1);
        app::FrameScene scene, fresh;
        kept->Collect(scene, 1.0f);
        app::SceneCollector(*host, textures, models).Collect(fresh, 1.0f);
        // The aspect must equal the 1.0 given to Collect, or the walk would cull against another
        // view.
        const app::ViewCull cull(scene.camera, 1.0f);
        std::vector<glm::vec3> walked;
        for (const engine::ObjectRef& root : host->GetRootObjects()) Walk(*root.Get(), cull, walked);
        const std::vector<glm::vec3> gathered = Positions(scene);
        // Stops the test on a mismatch, as the loop below indexes both lists by the same number.
        ASSERT_EQ(gathered.size(), walked.size()) << what;
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_NEAR(glm::distance(gathered[i], walked[i]), 0, 1e-4f) << what << " item " << i;
        ASSERT_EQ(scene.items.size(), fresh.items.size()) << what;
        for (std::size_t i = 0; i < scene.items.size(); ++i) EXPECT_EQ(scene.items[i].model, fresh.items[i].model) << what;
        EXPECT_EQ(scene.items.size() + scene.culled, fresh.items.size() + fresh.culled) << what;
        // The field alone holds 6400 cubes, so a quarter is about 1600.
        EXPECT_LT(kept->LastLookedAt(), kept->Kept() / 4) << what << ": only the renderers near the view";
    }
    // Destroyed by hand while the host is still running; left to the end of the scope, it would
    // outlive the shutdown.
    kept.reset();
    host->Shutdown();
}

// Every sphere small enough for the grid that the view can pass stands over the ground
// rectangle the collector looks at: cameras turned and tilted every way, spheres all around.
TEST(ViewCull, GroundRectHoldsEverySphereThatCanShow) {
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    constexpr float kRadius = 16;
    int shown = 0;
    for (int view = 0; view < 40; ++view) {
        app::CameraView camera;
        camera.position = {unit(random) * 50, unit(random) * 20, unit(random) * 50};
        camera.rotation = glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random)));
        camera.fieldOfView = 30 + 40 * (unit(random) + 1);
        const float aspect = view % 2 ? 16.0f / 9 : 0.6f;
        const app::ViewCull cull(camera, aspect);
        glm::vec2 lo, hi;
        cull.GroundRect(kRadius, lo, hi);
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 at = camera.position + glm::vec3(unit(random), unit(random), unit(random)) * 200.0f;
            // The radius comes out evenly spread from 0 to 16: a draw of 0 gives a scale of about
            // 9.24, and 9.24 times sqrt(3) / 2 is 8.
            const float scale = kRadius * (unit(random) + 1) / 2 / std::sqrt(3.0f) * 2;  // a cube's sphere is sqrt(3) / 2
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scale));
            const auto sphere = cull.Test(app::Primitive::Cube, model);
            // Rounding can push a radius just past the limit, and the rectangle was asked for with
            // that limit only.
            if (!sphere || sphere->radius > kRadius) continue;
            ++shown;
            // The rectangle is two-dimensional, so its y bounds are compared with the world's z.
            EXPECT_TRUE(sphere->centre.x >= lo.x && sphere->centre.x <= hi.x && sphere->centre.z >= lo.y &&
                        sphere->centre.z <= hi.y)
                << "view " << view << " sphere at " << at.x << ", " << at.z << " radius " << sphere->radius;
        }
    }
    // Guards against passing emptily: of the 80000 spheres tried, enough must reach the check
    // above.
    EXPECT_GT(shown, 1000) << "the spheres reach the views";
}

}  // namespace
