#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <stb_image.h>

#include "app/Frontend.h"
#include "app/render/Image.h"
#include "app/window/Window.h"
#include "engine/scene/Declaration.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/settings/Settings.h"
#include "support/TestHost.h"

namespace {

// Walks its object along the world's x and z by the input axes; Paint turns it blue.
class AxisWalker : public engine::Component {
    HOMESTEAD_COMPONENT(AxisWalker)
public:
    static void Declare(engine::Declaration<AxisWalker>& d) {
        d.Field("speed", &AxisWalker::speed).Operation("Paint", &AxisWalker::Paint);
    }
    float speed = 1;
    void Paint() { Object().GetComponent<engine::MeshRenderer>()->GetMaterial().color = {0.1f, 0.2f, 0.95f, 1}; }
    void OnFrame() override {
        const engine::Input& in = GetHost().GetInput();
        Object().Translate(glm::vec3(in.GetAxis("Horizontal"), 0, in.GetAxis("Vertical")) * speed * GetTime().deltaTime,
                           engine::Space::World);
    }
};

// The test scene drawn offscreen, as the screenshot mode draws it, after `frames` frames.
app::Image Draw(int frames, const std::string& script = R"({"events": []})") {
    std::string error;
    auto window = app::Window::Open({.size = {320, 180}, .offscreen = true}, error);
    EXPECT_TRUE(window) << error;
    if (!window) return {};
    app::Image picture;
    test::TempDir data;
    {
        auto host = test::MakeTestHost(HOMESTEAD_TEST_DATA_DIR, data.Path(), 1);
        host->GetTypes().Add<AxisWalker>();
        auto parsed = engine::InputScript::Parse(engine::Json::parse(script), error);
        EXPECT_TRUE(parsed) << error;
        host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*parsed)));
        app::Frontend frontend(*host, *window, std::nullopt);
        EXPECT_TRUE(host->LoadScene("Snapshot"));
        for (int i = 0; i < frames; ++i) frontend.Frame(1.0f / 60);
        picture = frontend.Capture();
        host->Shutdown();
    }
    return picture;
}

bool Blueish(glm::u8vec4 c) { return c.b > 150 && c.b > c.r + 40 && c.b > c.g; }
bool Greenish(glm::u8vec4 c) { return c.g > 80 && c.g > c.r + 30 && c.g > c.b + 30; }
bool Reddish(glm::u8vec4 c) { return c.r > 80 && c.r > c.g + 50 && c.r > c.b + 50; }

// Mean column of the red pixels, or -1 when there are none.
float RedColumn(const app::Image& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Reddish(image.At(x, y))) {
                sum += x;
                ++count;
            }
    return count ? float(sum / count) : -1;
}

TEST(Screenshot, SceneShowsSkyAboveGroundAndTheWalker) {
    const app::Image image = Draw(3);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);
    const glm::u8vec4 top = image.At(160, 2), centre = image.At(160, 90);
    EXPECT_TRUE(Blueish(top)) << int(top.r) << " " << int(top.g) << " " << int(top.b);
    EXPECT_TRUE(Greenish(centre)) << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);
    EXPECT_GT(RedColumn(image), 0) << "the walker's red box is drawn";
    // Lighting shades the ground and the sky is a gradient: far from one flat colour.
    EXPECT_NE(image.At(160, 2), image.At(160, 60));
}

TEST(Screenshot, ScriptedWalkMovesTheDrawnWalker) {
    const float before = RedColumn(Draw(40));
    const float after = RedColumn(Draw(40, R"({"events": [{"from": 0, "to": 0.5, "axis": "Horizontal", "value": 1}]})"));
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    EXPECT_GT(after - before, 20) << "two world units to the right move the box well across the picture";
}

// The button sits at the bottom right; at 320 x 180 its canvas units are a quarter pixel.
TEST(Screenshot, ScriptedPressOnAButtonChangesThePicture) {
    const app::Image before = Draw(10);
    const app::Image after = Draw(10, R"({"events": [{"at": 0.05, "pointer": [280, 15], "button": 0}]})");
    EXPECT_GT(RedColumn(before), 0);
    EXPECT_LT(RedColumn(after), 0) << "the red box turned blue";
    const glm::u8vec4 button = before.At(258, 180 - 7);  // beside the label
    EXPECT_GT(button.r, 200) << "the button is drawn over the world";
    EXPECT_GT(button.g, 180);
}

// The window's keys act on what the host's input holds, so a script reaches them as a player does.
TEST(Screenshot, AnInputScriptReachesTheWindowKeys) {
    std::string error;
    auto window = app::Window::Open({.size = {640, 360}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir data;
    auto host = test::MakeTestHost(HOMESTEAD_TEST_DATA_DIR, data.Path(), 1);
    host->GetTypes().Add<AxisWalker>();
    auto script = engine::InputScript::Parse(engine::Json::parse(R"({"events": [
        {"at": 0.05, "key": "H"}, {"at": 0.05, "key": "F3"}, {"at": 0.05, "key": "F11"}]})"), error);
    ASSERT_TRUE(script) << error;
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    app::Frontend frontend(*host, *window, std::nullopt);
    ASSERT_TRUE(host->LoadScene("Snapshot"));
    for (int frame = 0; frame < 6; ++frame) frontend.Frame(1.0f / 60);
    EXPECT_TRUE(frontend.Drawing().GetOverlays().help);
    EXPECT_TRUE(frontend.Drawing().GetOverlays().frameRate);
    EXPECT_EQ(host->GetSettings().GetInt("fullscreen"), 1) << "stored; an offscreen window stays as it is";
}

TEST(Screenshot, HAndF3ToggleTheirOverlays) {
    std::string error;
    auto window = app::Window::Open({.size = {640, 360}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir data;
    auto host = test::MakeTestHost(HOMESTEAD_TEST_DATA_DIR, data.Path(), 1);
    host->GetTypes().Add<AxisWalker>();
    app::Frontend frontend(*host, *window, std::nullopt);
    ASSERT_TRUE(host->LoadScene("Snapshot"));
    frontend.Frame(1.0f / 60);
    const app::Image plain = frontend.Capture();
    for (SDL_Scancode key : {SDL_SCANCODE_H, SDL_SCANCODE_F3}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        frontend.Handle(e);
    }
    frontend.Frame(1.0f / 60);
    EXPECT_TRUE(frontend.Drawing().GetOverlays().help);
    EXPECT_TRUE(frontend.Drawing().GetOverlays().frameRate);
    const app::Image shown = frontend.Capture();
    if (const char* keep = std::getenv("HOMESTEAD_KEEP_PICTURES")) {
        shown.WritePng(std::filesystem::path(keep) / "overlays.png", error);
    }
    // The help panel darkens the world under it; the frame rate sits at the top right.
    EXPECT_LT(shown.At(100, 150).g, plain.At(100, 150).g);
    EXPECT_LT(shown.At(620, 15).b, plain.At(620, 15).b);
    host->Shutdown();
}

// Play in a real window on a virtual display: it starts, draws and, told to stop, shuts
// the host down and exits cleanly.
TEST(PlayWindow, RunsOnAVirtualDisplayAndStopsWhenTold) {
    test::TempDir dir;
    const std::string play = std::string(HOMESTEAD_BINARY " --assets " HOMESTEAD_TEST_DATA_DIR " --scene Snapshot --data-dir ") +
                             dir.Path().string();
    const std::string command = "xvfb-run -a -s '-screen 0 800x600x24' sh -c '" + play +
                                " > /dev/null 2>&1 & pid=$!; sleep 2; kill $pid; wait $pid'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The command-line modes: --screenshot writes the picture it was asked for, and without a
// display the game says so and writes one of its own into the data directory.
TEST(Screenshot, BinaryWritesPictures) {
    test::TempDir dir;
    const std::string common = std::string(" --assets " HOMESTEAD_TEST_DATA_DIR " --scene Snapshot --data-dir ") +
                               (dir.Path() / "data").string();
    const auto asked = dir.Path() / "asked.png";
    ASSERT_EQ(std::system((HOMESTEAD_BINARY " --screenshot " + asked.string() + " --frames 2" + common).c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(asked.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);

    const auto said = dir.Path() / "said.txt";
    ASSERT_EQ(std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " HOMESTEAD_BINARY + common + " > " +
                           said.string())
                              .c_str()),
              0);
    std::ifstream in(said);
    std::stringstream text;
    text << in.rdbuf();
    const auto unattended = dir.Path() / "data" / "screenshot.png";
    EXPECT_NE(text.str().find("no display"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(unattended.string()), std::string::npos) << text.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(unattended));
}

}  // namespace
