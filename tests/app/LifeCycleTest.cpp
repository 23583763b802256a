#include <gtest/gtest.h>

#include <algorithm>

#include <SDL2/SDL.h>

#include "app/Frontend.h"
#include "app/PictureCompare.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "game/ui/PauseMenu.h"
#include "support/TestHost.h"

namespace {

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A phone's life as SDL reports it, through SDL's own event queue: sent to the background,
// game time stands still; back in front, the pause menu is up and time still stands; the
// back button resumes play, as Escape does; a shortage of memory lets the textures go.
TEST(LifeCycle, TheBackgroundPausesAndTheBackButtonResumes) {
    std::string error;
    auto window = app::Window::Open({.size = {320, 180}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    test::TempDir data;
    auto host = test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data.Path(), 1);
    for (const char* key : {"gdpr_accept", "character_selected"}) host->GetSettings().SetInt(key, 1);
    std::vector<std::string> log;
    host->GetLog().AddListener([&log](std::string_view line) { log.emplace_back(line); });
    {
        app::Frontend frontend(*host, *window, std::nullopt);
        ASSERT_TRUE(host->LoadScene("World"));
        test::PressPlay(*host);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                frontend.PollEvents();
                frontend.Frame(1.0f / 60);
            }
        };
        frames(3);
        const auto* menu = host->FindComponent<Sim::PauseMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(host->GetTime().timeScale, 1);

        Push(SDL_APP_WILLENTERBACKGROUND);
        Push(SDL_APP_DIDENTERBACKGROUND);
        frames(2);
        const double away = host->GetTime().time;
        frames(30);
        EXPECT_EQ(host->GetTime().time, away) << "no game time passes in the background";
        EXPECT_FALSE(menu->IsPaused());

        Push(SDL_APP_WILLENTERFOREGROUND);
        Push(SDL_APP_DIDENTERFOREGROUND);
        frames(2);
        EXPECT_TRUE(menu->IsPaused()) << "back in front, the game waits in its pause menu";
        EXPECT_EQ(host->GetTime().timeScale, 0);

        PushKey(SDL_SCANCODE_AC_BACK, true);
        frames(1);
        PushKey(SDL_SCANCODE_AC_BACK, false);
        frames(2);
        EXPECT_FALSE(menu->IsPaused());
        EXPECT_EQ(host->GetTime().timeScale, 1);

        // Short of memory the textures go (the farm has several in view) and come back from
        // their files on the next frame: the picture is the same but for two frames of play
        // (drawn plain, the ground alone would be a dozen levels off).
        const app::Image before = frontend.Capture();
        Push(SDL_APP_LOWMEMORY);
        frames(1);
        const auto said = std::find_if(log.begin(), log.end(), [](const std::string& line) {
            return line.starts_with("Life: the system is short of memory; ");
        });
        ASSERT_NE(said, log.end());
        EXPECT_EQ(said->find("; 0 textures"), std::string::npos) << *said;
        frames(1);
        const test::PictureDifference d = test::Compare(frontend.Capture(), before);
        EXPECT_LT(d.meanChannel, 4) << d.farPixels;
    }
    host->Shutdown();
}

}  // namespace
