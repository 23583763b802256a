/*
 * Checks the way from a scene to pixels in two halves. The Renderer tests fill a FrameScene by
 * hand, draw it into an offscreen window and read single pixels back. The SceneCollector tests
 * write scenes as JSON, load them into a test host and look at the draw items and counts that
 * Collect puts into the FrameScene. The libraries and renderer are created after the window and so
 * are destroyed before it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/Image.h"
#include "app/render/ModelLibrary.h"
#include "app/render/Renderer.h"
#include "app/render/SceneCollector.h"
#include "app/render/TextureLibrary.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestHost.h"

namespace {

// The scale is applied before the translation, so `at` stays the object's centre and is not itself
// multiplied by 1.5: a unit cube at x = -2 reaches from -2.75 to -1.25.
app::DrawItem Item(app::Primitive mesh, glm::vec3 at, glm::vec4 color, std::uint32_t texture = 0) {
    app::DrawItem item;
    item.mesh = mesh;
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(1.5f));
    item.color = color;
    item.texture = texture;
    return item;
}

// A camera at the origin looking along +z at, left to right: a blue-textured opaque cube, the
// sky, a half-transparent white quad; one more cube behind the camera.
TEST(Renderer, SkyFillsWhatNothingOpaqueCoversAndTranslucentThingsBlendOverIt) {
    std::string error;
    auto window = app::Window::Open({.size = {96, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir assets;
    app::Image blue{2, 2, {}};
    // Four equal pixels make the 2 by 2 texture one flat colour, so the result does not depend on
    // where or how the cube samples it.
    for (int i = 0; i < 4; ++i) blue.rgba.insert(blue.rgba.end(), {20, 40, 230, 255});
    std::filesystem::create_directories(assets.Path() / "textures");
    ASSERT_TRUE(blue.WritePng(assets.Path() / "textures" / "blue.png", error)) << error;
    {
        // The library's messages become test failures, so a texture that cannot be loaded is
        // reported as such and not just as a wrong colour further down.
        app::TextureLibrary textures(assets.Path(), [](const std::string& line) { ADD_FAILURE() << line; });
        app::Renderer renderer(textures);
        app::FrameScene scene;
        scene.camera.position = {0, 0, 0};
        scene.camera.rotation = glm::quat(1, 0, 0, 0);
        // The order of the items matches the picture's description: textured cube on the left,
        // translucent quad on the right, and the cube at z = -5 that the camera, looking along +z,
        // cannot see.
        scene.items = {Item(app::Primitive::Cube, {-2, 0, 5}, glm::vec4(1), textures.Find("blue")),
                       Item(app::Primitive::Quad, {2, 0, 5}, {1, 1, 1, 0.5f}),
                       Item(app::Primitive::Cube, {0, 0, -5}, glm::vec4(1))};
        renderer.Render(scene, window->DrawableSize());
        const app::Image image = app::Image::ReadFramebuffer(window->DrawableSize());
        // The culled cube still counts as an item. The two that remain differ in mesh, texture and
        // opacity, so they make two batches.
        EXPECT_EQ(renderer.Stats().items, 3u);
        EXPECT_EQ(renderer.Stats().drawn, 2u) << "the cube behind the camera is culled";
        EXPECT_EQ(renderer.Stats().batches, 2u);

        // Row 32 is the middle of the 64 rows. Columns 26 and 70 lie 22 pixels to either side of
        // the centre column 48, as the objects lie at x = -2 and x = 2.
        const glm::u8vec4 cube = image.At(26, 32), sky = image.At(48, 32), glass = image.At(70, 32);
        EXPECT_GT(cube.b, cube.r + 60) << "the cube samples its texture: " << int(cube.r) << " " << int(cube.b);
        EXPECT_GT(sky.b, 150) << "the sky gradient, not the clear colour";
        // The lit quad alone is about as light as the sky; blended over the black clear colour
        // instead of the sky it would come out at half that.
        EXPECT_GT(glass.r, 130) << int(glass.r) << " " << int(sky.r);
        EXPECT_NE(glass, sky);
    }
}

// A point light brightens what is within its range, at night more than by day.
TEST(Renderer, PointLightsBrightenWhatIsNearThem) {
    std::string error;
    auto window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir assets;
    app::TextureLibrary textures(assets.Path(), [](const std::string& line) { ADD_FAILURE() << line; });
    app::Renderer renderer(textures);
    app::FrameScene scene;
    scene.camera.position = {0, 0, 0};
    scene.camera.rotation = glm::quat(1, 0, 0, 0);
    // With sun and ambient light at zero, the first picture is a dark baseline, and what a later
    // one adds comes from the point light.
    scene.lighting.sunDirection = {0, -1, 0};  // the sun below the horizon: night
    scene.lighting.sunColor = glm::vec3(0);
    scene.lighting.ambientColor = glm::vec3(0);
    scene.items = {Item(app::Primitive::Quad, {0, 0, 3}, glm::vec4(0.8f, 0.8f, 0.8f, 1))};
    // Draws the scene as it stands and returns its middle pixel, which the quad straight ahead
    // covers. Between the three calls just the lights change, so differences in the pixel are
    // theirs.
    auto centre = [&] {
        renderer.Render(scene, window->DrawableSize(), {.shadows = false});
        return app::Image::ReadFramebuffer(window->DrawableSize()).At(32, 32);
    };
    const glm::u8vec4 dark = centre();
    // The light stands at z = 2 with a range of 4, one unit in front of the quad at z = 3. Moved
    // to z = 20 below it is 17 units away, well out of range.
    renderer.SetLights({{{0, 0, 2}, {1, 0.6f, 0.3f}, 4}});
    const glm::u8vec4 lit = centre();
    renderer.SetLights({{{0, 0, 20}, {1, 0.6f, 0.3f}, 4}});
    const glm::u8vec4 far = centre();
    EXPECT_GT(lit.r, dark.r + 60) << "the warm light falls on the quad";
    EXPECT_GT(lit.r, lit.b + 30) << "in the light's own colour";
    // Exact equality also shows that SetLights replaces the earlier light: had the near one stayed
    // in the list, this pixel would still be lit.
    EXPECT_EQ(far, dark) << "out of its range it adds nothing";
}

// The collector leaves out what the camera cannot see (behind it, past the draw distance,
// also as a child of an object out of view) and counts it; the renderer counts it as handed in.
TEST(SceneCollector, GathersOnlyWhatTheCameraCanSee) {
    std::string error;
    auto window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TestHost host;
    // Makes the JSON of one object with a cube renderer. `at` is pasted in as text, so it has to
    // be a JSON array such as "[0, 0, 5]".
    auto cube = [](const char* name, const char* at, bool enabled = true) {
        return std::string(R"({"name": ")") + name + R"(", "position": )" + at +
               R"(, "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "enabled": )" +
               (enabled ? "true" : "false") + R"(, "materials": [{"color": [1, 0, 0, 1]}]}}]})";
    };
    // Child sits at z = 1 under a parent at z = -50, so it ends up at z = -49, behind the camera.
    // Read without its parent's position it would wrongly count as visible.
    host.WriteAsset("scenes/Cull.json", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
        )" + cube("Ahead", "[0, 0, 5]") + "," + cube("Behind", "[0, 0, -5]") + "," +
                                            cube("Off", "[1, 0, 5]", false) + "," + cube("Far", "[0, 0, 400]") + R"(,
        {"name": "Away", "position": [0, 0, -50], "children": [)" + cube("Child", "[0, 0, 1]") + R"(]}]})");
    ASSERT_TRUE(host->LoadScene("Cull"));
    {
        app::TextureLibrary textures(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
        app::ModelLibrary models(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
        app::SceneCollector collector(*host, textures, models);
        app::FrameScene scene;
        collector.Collect(scene, 1.0f);
        ASSERT_EQ(scene.items.size(), 1u);
        // Column 3 of the model matrix is the translation, so z = 5 tells that the surviving item
        // is Ahead.
        EXPECT_FLOAT_EQ(scene.items[0].model[3].z, 5);
        EXPECT_EQ(scene.culled, 3u) << "behind, far and the child of the object behind; the disabled one is no item";
        app::Renderer renderer(textures);
        renderer.Render(scene, {64, 64});
        // The one collected item plus the three culled by the collector make 4; the disabled cube
        // is in neither number.
        EXPECT_EQ(renderer.Stats().items, 4u);
        EXPECT_EQ(renderer.Stats().drawn, 1u);
    }
    host->Shutdown();
}

// The material's colour multiplies what the renderer and a model's parts paint: white
// draws the object as made, a tint darkens it, never replaces it.
TEST(SceneCollector, MaterialColourMultipliesTheModelledColour) {
    std::string error;
    auto window = app::Window::Open({.size = {64, 64}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TestHost host;
    host.WriteAsset("models/Two.json", R"({"parts": [{"mesh": "Cube", "color": [0.5, 1, 1, 1]}]})");
    struct Case {
        const char* renderer;
        glm::vec4 drawn;
    };
    // The last case multiplies three colours: red is 0.5 (part) * 0.5 (renderer) * 1 (material) =
    // 0.25, and alpha is 1 * 1 * 0.5 = 0.5. The second shows that a zero in the material removes a
    // channel.
    const Case cases[] = {
        {R"("mesh": "Cube", "color": [0.5, 0.25, 1, 1], "materials": [{"color": [1, 1, 1, 1]}])", {0.5f, 0.25f, 1, 1}},
        {R"("mesh": "Cube", "color": [0.5, 0.25, 1, 1], "materials": [{"color": [0, 1, 0, 1]}])", {0, 0.25f, 0, 1}},
        {R"("mesh": "Cube", "materials": [{"color": [0.2, 0.4, 0.6, 1]}])", {0.2f, 0.4f, 0.6f, 1}},
        {R"("model": "Two", "color": [0.5, 0.5, 0.5, 1], "materials": [{"color": [1, 1, 1, 0.5]}])", {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    // Each case overwrites the same scene file and loads it again, with fresh libraries and a
    // fresh collector, so nothing collected for one case reaches the next.
    for (const Case& c : cases) {
        host.WriteAsset("scenes/Paint.json", std::string(R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Thing", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "fields": {)") +
                                                  c.renderer + "}}]}]}");
        ASSERT_TRUE(host->LoadScene("Paint"));
        host.Run(1);
        app::TextureLibrary textures(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
        app::ModelLibrary models(host->GetConfig().assetsDir, [](const std::string& line) { ADD_FAILURE() << line; });
        app::SceneCollector collector(*host, textures, models);
        app::FrameScene scene;
        collector.Collect(scene, 1.0f);
        ASSERT_EQ(scene.items.size(), 1u) << c.renderer;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(scene.items[0].color[i], c.drawn[i]) << c.renderer << " [" << i << "]";
    }
    // The libraries and the collector, which was given the host, have gone out of scope by the
    // time the host shuts down.
    host->Shutdown();
}

// Both None and a value outside the enumeration, here 99, have to give no primitive instead of
// some default shape.
TEST(SceneCollector, EveryEngineMeshMapsToThePrimitiveOfItsName) {
    using E = engine::PrimitiveMesh;
    const std::pair<E, std::optional<app::Primitive>> cases[] = {
        {E::None, std::nullopt},           {E::Cube, app::Primitive::Cube},
        {E::Sphere, app::Primitive::Sphere}, {E::Capsule, app::Primitive::Capsule},
        {E::Cylinder, app::Primitive::Cylinder}, {E::Cone, app::Primitive::Cone},
        {E::Plane, app::Primitive::Plane},  {E::Quad, app::Primitive::Quad},
        {E(99), std::nullopt}};
    for (const auto& [mesh, primitive] : cases) EXPECT_EQ(app::SceneCollector::MeshOf(mesh), primitive) << int(mesh);
}

}  // namespace
