#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_touch.h>

#include "app/input/InputMapper.h"
#include "app/input/SceneButtons.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

// Events are plain structs: these tests need no display and no SDL start-up.
SDL_Event KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct Rig {
    engine::Input input;
    app::InputMapper mapper{input};
    glm::ivec2 screen{800, 600};
    Rig() { mapper.Touch().Layout(screen); }
    void Feed(const SDL_Event& e) { mapper.Handle(e, screen, screen); }
};

TEST(InputMapper, KeysFeedTheAxesAndKeys) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal, vertical;
    };
    for (const Case& c : {Case{{SDL_SCANCODE_D}, 1, 0}, {{SDL_SCANCODE_LEFT}, -1, 0}, {{SDL_SCANCODE_W}, 0, 1},
                          {{SDL_SCANCODE_DOWN}, 0, -1}, {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
                          {{SDL_SCANCODE_S, SDL_SCANCODE_RIGHT}, 1, -1}}) {
        Rig rig;
        for (SDL_Scancode code : c.held) rig.Feed(KeyEvent(code, true));
        rig.mapper.UpdateAxes();
        EXPECT_EQ(rig.input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(rig.input.GetAxis("Vertical"), c.vertical);
        for (SDL_Scancode code : c.held) rig.Feed(KeyEvent(code, false));
        rig.mapper.UpdateAxes();
        EXPECT_EQ(rig.input.GetAxis("Horizontal"), 0);
    }
    Rig rig;
    for (auto [code, key] : {std::pair{SDL_SCANCODE_SPACE, engine::Key::Space}, {SDL_SCANCODE_F1, engine::Key::F1},
                             {SDL_SCANCODE_C, engine::Key::C}, {SDL_SCANCODE_I, engine::Key::I},
                             {SDL_SCANCODE_ESCAPE, engine::Key::Escape}}) {
        rig.Feed(KeyEvent(code, true));
        EXPECT_TRUE(rig.input.GetKeyDown(key));
        rig.input.EndFrame();
        rig.Feed(KeyEvent(code, false));
        EXPECT_FALSE(rig.input.GetKey(key));
    }
}

TEST(InputMapper, MouseAndFingersMoveThePointerFromTheBottomLeft) {
    Rig rig;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 50;
    rig.Feed(e);
    EXPECT_TRUE(rig.input.GetPointerButtonDown(1));
    EXPECT_EQ(rig.input.PointerPosition(), glm::vec2(100, 550));

    // A touch's echo as a mouse event is left to the finger events.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    rig.Feed(e);
    EXPECT_FALSE(rig.input.GetPointerButton(0));

    rig.Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(rig.input.GetPointerButton(0));
    EXPECT_EQ(rig.input.PointerPosition(), glm::vec2(400, 450));
    rig.Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_EQ(rig.input.PointerPosition(), glm::vec2(400, 300));
    rig.Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(rig.input.GetPointerButton(0));
}

// Rebound actions reach the game as their own keys; the key they left does nothing, and while
// the settings screen waits for a key it sees the key pressed.
TEST(InputMapper, KeysGoThroughThePlayersBindings) {
    engine::Log log;
    engine::Settings settings({}, log);
    engine::KeyBindings bindings({{"Forward", engine::Key::W}, {"Jump", engine::Key::Space}});
    ASSERT_EQ(bindings.Bind("Forward", engine::Key::Up, settings), std::nullopt);
    ASSERT_EQ(bindings.Bind("Jump", engine::Key::J, settings), std::nullopt);
    Rig rig;
    rig.mapper.SetBindings(&bindings);
    rig.Feed(KeyEvent(SDL_SCANCODE_J, true));
    EXPECT_TRUE(rig.input.GetKeyDown(engine::Key::Space));
    EXPECT_FALSE(rig.input.GetKeyDown(engine::Key::J));
    rig.Feed(KeyEvent(SDL_SCANCODE_W, true));
    rig.mapper.UpdateAxes();
    EXPECT_EQ(rig.input.GetAxis("Vertical"), 0) << "W walks no more";
    rig.Feed(KeyEvent(SDL_SCANCODE_W, false));
    rig.Feed(KeyEvent(SDL_SCANCODE_UP, true));
    rig.mapper.UpdateAxes();
    EXPECT_EQ(rig.input.GetAxis("Vertical"), 1);
    rig.Feed(KeyEvent(SDL_SCANCODE_UP, false));
    rig.input.EndFrame();
    bindings.SetCapturing(true);
    rig.Feed(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(rig.input.GetKeyDown(engine::Key::W));
}

TEST(InputMapper, TouchControlsGiveAxesAndButtonsWithoutMovingThePointer) {
    Rig rig;
    const app::TouchControls& touch = rig.mapper.Touch();
    EXPECT_FALSE(touch.Visible());
    const glm::vec2 centre = touch.StickCentre();
    rig.Feed(Finger(SDL_FINGERDOWN, 1, centre.x / 800, centre.y / 600));
    rig.Feed(Finger(SDL_FINGERMOTION, 1, (centre.x + 500) / 800, centre.y / 600));  // far right: full tilt
    rig.mapper.UpdateAxes();
    EXPECT_TRUE(touch.Visible());
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 0);
    EXPECT_FALSE(rig.input.GetPointerButton(0));

    for (std::size_t i = 0; i < app::TouchControls::kButtons.size(); ++i) {
        const app::Rect r = touch.ButtonRect(i);
        const glm::vec2 mid = (r.min + r.max) * 0.5f;
        rig.Feed(Finger(SDL_FINGERDOWN, SDL_FingerID(10 + i), mid.x / 800, mid.y / 600));
        EXPECT_TRUE(rig.input.GetKey(app::TouchControls::kButtons[i].key)) << app::TouchControls::kButtons[i].label;
        rig.Feed(Finger(SDL_FINGERUP, SDL_FingerID(10 + i), mid.x / 800, mid.y / 600));
        EXPECT_FALSE(rig.input.GetKey(app::TouchControls::kButtons[i].key));
    }
    rig.Feed(Finger(SDL_FINGERUP, 1, 0, 0));
    rig.mapper.UpdateAxes();
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), 0);
    EXPECT_FALSE(rig.input.GetPointerButton(0));
}

// Walking with one thumb on the stick while the other presses Use: both at once, and lifting
// one leaves the other as it was.
TEST(InputMapper, TheStickAndAButtonWorkTogether) {
    Rig rig;
    const app::TouchControls& touch = rig.mapper.Touch();
    const glm::vec2 centre = touch.StickCentre();
    const app::Rect use = touch.ButtonRect(0);
    const glm::vec2 mid = (use.min + use.max) * 0.5f;
    rig.Feed(Finger(SDL_FINGERDOWN, 1, centre.x / 800, centre.y / 600));
    rig.Feed(Finger(SDL_FINGERMOTION, 1, centre.x / 800, (centre.y - 300) / 600));  // pushed up: forwards
    rig.Feed(Finger(SDL_FINGERDOWN, 2, mid.x / 800, mid.y / 600));
    rig.mapper.UpdateAxes();
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 1);
    EXPECT_TRUE(rig.input.GetKeyDown(engine::Key::F));
    rig.Feed(Finger(SDL_FINGERUP, 2, mid.x / 800, mid.y / 600));
    rig.mapper.UpdateAxes();
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 1) << "the stick keeps its finger";
    EXPECT_FALSE(rig.input.GetKey(engine::Key::F));
}

// The game held still (pause menu): the controls let go of the stick and the button they held
// and take no new finger, which goes to the pointer (the interface) instead.
TEST(InputMapper, SuspendedTouchControlsLetGoAndLeaveFingersToTheInterface) {
    Rig rig;
    app::TouchControls& touch = rig.mapper.Touch();
    const glm::vec2 centre = touch.StickCentre();
    const app::Rect use = touch.ButtonRect(0);
    const glm::vec2 mid = (use.min + use.max) * 0.5f;
    rig.Feed(Finger(SDL_FINGERDOWN, 1, centre.x / 800, (centre.y - 300) / 600));
    rig.Feed(Finger(SDL_FINGERDOWN, 2, mid.x / 800, mid.y / 600));
    touch.Suspend(true, rig.input);
    rig.mapper.UpdateAxes();
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 0);
    EXPECT_FALSE(rig.input.GetKey(engine::Key::F));
    rig.Feed(Finger(SDL_FINGERUP, 2, mid.x / 800, mid.y / 600));
    rig.Feed(Finger(SDL_FINGERDOWN, 3, mid.x / 800, mid.y / 600));
    EXPECT_FALSE(rig.input.GetKey(engine::Key::F));
    EXPECT_TRUE(rig.input.GetPointerButton(0));
}

// A window over the touch controls has the fingers there: the controls under it step aside
// (one held lets go), a finger where Use stands presses the window's own button instead, the
// controls the window leaves free still work, and once it closes Use is back.
TEST(InputMapper, TouchControlsStepAsideForAWindowOverThem) {
    test::TestHost host;
    const glm::ivec2 screen(1280, 720);  // the interface's screen without a Screen of its own
    app::InputMapper mapper(host->GetInput());
    app::TouchControls& touch = mapper.Touch();
    touch.Layout(screen);
    const app::Rect use = touch.ButtonRect(0);
    const glm::vec2 at = (use.min + use.max) * 0.5f, size = use.max - use.min;
    // The window fills the right half; its button stands where Use does (pixels from the
    // bottom left, a canvas unit a pixel).
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Window", "active": false, "components": [
         {"type": "UiRect", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0]}}, {"type": "UiImage"}],
       "children": [{"id": "ok", "name": "Ok", "components": [
         {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [)" +
                                     std::to_string(at.x - 640) + ", " + std::to_string(720 - at.y) +
                                     R"(], "size": [)" + std::to_string(size.x) + ", " + std::to_string(size.y) + R"(]}},
         {"type": "UiImage"}, {"type": "UiButton", "fields": {"onPress": [{"object": "ok", "component": "Probe", "operation": "Poke"}]}},
         {"type": "Probe", "fields": {"label": "ok"}}]}]}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    engine::Input& input = host->GetInput();
    auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 p) { mapper.Handle(Finger(type, id, p.x / 1280, p.y / 720), screen, screen); };
    const auto stick = touch.StickCentre();
    engine::GameObject& window = test::ObjectAt(*host, "Window", "Canvas");

    mapper.StepAsideFor(*host, screen);
    // The test scene has none of the game's components: every button counts as answered.
    touch.Offer({true, true, true, true, true, true});
    mapper.StepAsideFor(*host, screen);
    finger(SDL_FINGERDOWN, 1, at);
    EXPECT_TRUE(input.GetKey(engine::Key::F)) << "no window yet: Use";
    window.SetActive(true);
    mapper.StepAsideFor(*host, screen);
    EXPECT_TRUE(touch.ButtonAside(0));
    EXPECT_FALSE(touch.StickAside()) << "the window leaves the stick free";
    EXPECT_FALSE(input.GetKey(engine::Key::F)) << "the held Use let go";
    finger(SDL_FINGERUP, 1, at);
    host.Run(1);
    test::Journal().clear();
    finger(SDL_FINGERDOWN, 2, at);
    EXPECT_FALSE(input.GetKeyDown(engine::Key::F));
    host.Run(1);
    const auto& seen = test::Journal();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "ok:poke"), 1) << "the finger reached the window's button";
    finger(SDL_FINGERUP, 2, at);
    finger(SDL_FINGERDOWN, 3, stick + glm::vec2(0, -40));
    mapper.UpdateAxes();
    EXPECT_GT(input.GetAxis("Vertical"), 0) << "the stick still walks";
    finger(SDL_FINGERUP, 3, stick);

    window.SetActive(false);
    mapper.StepAsideFor(*host, screen);
    host.Run(1);
    finger(SDL_FINGERDOWN, 4, at);
    EXPECT_TRUE(input.GetKeyDown(engine::Key::F)) << "the window closed: Use is back";
}

// The meadow has a character and a pause menu but no tool user, crafting, bag or build menu:
// of the touch layer's buttons only Jump and Pause do anything there, and only they are offered.
TEST(InputMapper, TheTouchButtonsAreThoseTheSceneAnswers) {
    test::TempDir data;
    auto host = test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data.Path(), 1);
    ASSERT_TRUE(host->LoadScene("Meadow"));
    const auto answered = app::ButtonsTheSceneAnswers(*host);
    std::vector<std::string> offered;
    for (std::size_t i = 0; i < answered.size(); ++i)
        if (answered[i]) offered.push_back(app::TouchControls::kButtons[i].label);
    EXPECT_EQ(offered, (std::vector<std::string>{"Jump", "Pause"}));
    app::InputMapper mapper(host->GetInput());
    mapper.Touch().Layout({1280, 720});
    mapper.StepAsideFor(*host, {1280, 720});
    EXPECT_TRUE(mapper.Touch().ButtonAside(4)) << "Build";
    EXPECT_FALSE(mapper.Touch().ButtonAside(1)) << "Jump";
    host->Shutdown();
}

// What a touch screen's driver may send that makes no sense changes nothing: a touch off the
// screen, more fingers than there are controls, a finger lifted that never went down, and
// pinches of no distance or of no number at all.
TEST(InputMapper, NonsenseFromTheTouchScreenChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    };
    auto pinch = [](float distance, float theta) {
        SDL_Event e{};
        e.type = SDL_MULTIGESTURE;
        e.mgesture.dDist = distance;
        e.mgesture.dTheta = theta;
        e.mgesture.numFingers = 2;
        return e;
    };
    std::vector<SDL_Event> crowd;
    for (SDL_FingerID id = 100; id < 140; ++id) crowd.push_back(Finger(SDL_FINGERUP, id, 0.5f, 0.1f));
    const Case cases[] = {
        {"off the screen", {Finger(SDL_FINGERDOWN, 1, 1.5f, -0.2f), Finger(SDL_FINGERMOTION, 1, 2, 2)}},
        {"not a number", {Finger(SDL_FINGERDOWN, 1, nan, nan), pinch(nan, nan)}},
        {"lifted, never down", crowd},
        {"a pinch of nothing", {pinch(0, 0), pinch(0, 0)}},
    };
    for (const Case& c : cases) {
        Rig rig;
        for (const SDL_Event& e : c.events) rig.Feed(e);
        rig.mapper.UpdateAxes();
        for (const char* axis : {"Horizontal", "Vertical", "CameraZoom", "CameraTurn"})
            EXPECT_EQ(rig.input.GetAxis(axis), 0) << c.what << ": " << axis;
        EXPECT_FALSE(rig.input.GetPointerButton(0)) << c.what;
    }
    // Forty fingers at once: one steers the pointer, the rest are ignored, and all lifting
    // leaves the pointer free.
    Rig rig;
    for (SDL_FingerID id = 100; id < 140; ++id) rig.Feed(Finger(SDL_FINGERDOWN, id, 0.5f, 0.1f));
    EXPECT_TRUE(rig.input.GetPointerButton(0));
    for (const SDL_Event& e : crowd) rig.Feed(e);
    EXPECT_FALSE(rig.input.GetPointerButton(0));
}

// A phone's back button is Escape: it closes what is open and pauses, as on a keyboard.
TEST(InputMapper, TheBackButtonIsEscape) {
    EXPECT_EQ(app::InputMapper::KeyFromScancode(SDL_SCANCODE_AC_BACK), engine::Key::Escape);
}

TEST(InputMapper, GamepadStickAndButtons) {
    Rig rig;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32767;  // pushed forwards
    rig.Feed(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 3000;  // inside the dead zone
    rig.Feed(e);
    rig.mapper.UpdateAxes();
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 1);
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), 0);

    for (auto [button, key] : {std::pair{SDL_CONTROLLER_BUTTON_A, engine::Key::Space},
                               {SDL_CONTROLLER_BUTTON_START, engine::Key::F1}, {SDL_CONTROLLER_BUTTON_X, engine::Key::C},
                               {SDL_CONTROLLER_BUTTON_Y, engine::Key::I}}) {
        SDL_Event b{};
        b.type = SDL_CONTROLLERBUTTONDOWN;
        b.cbutton.button = Uint8(button);
        rig.Feed(b);
        EXPECT_TRUE(rig.input.GetKey(key));
        b.type = SDL_CONTROLLERBUTTONUP;
        rig.Feed(b);
        EXPECT_FALSE(rig.input.GetKey(key));
    }
}

}  // namespace
