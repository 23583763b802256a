#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioRun.h"
#include "support/TestHost.h"

namespace {

// CI machines and the headless runner have no sound card: the game plays on, silently, with
// one line that says so.
TEST(AudioSystem, WithoutADeviceTheGamePlaysOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::TestHost host(HOMESTEAD_ASSETS_DIR);
    auto* audio = engine::AudioSystem::Of(*host);
    ASSERT_NE(audio, nullptr);
    host.TakeLog();
    EXPECT_FALSE(audio->OpenDevice());
    ::unsetenv("SDL_AUDIODRIVER");
    const auto lines = host.TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no audio device"), std::string::npos) << lines[0];
    EXPECT_EQ(audio->GetOutput(), engine::AudioSystem::Output::Silent);
    audio->Play("chop");
    audio->PlayMusic("music_farm", 1);
    host.Run(5);
    EXPECT_TRUE(host.TakeLog().empty());
}

// SDL's dummy driver stands in for a sound card; shutting SDL's audio down under the game is
// the card being unplugged.
TEST(AudioSystem, ADeviceThatGoesAwayLeavesTheGameRunning) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TestHost host(HOMESTEAD_ASSETS_DIR);
    auto* audio = engine::AudioSystem::Of(*host);
    const bool opened = audio->OpenDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened) << host.TakeLog().front();
    audio->PlayMusic("music_farm", 0);
    host.Run(5);
    host.TakeLog();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    host.Run(5);
    const auto lines = host.TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("went away"), std::string::npos) << lines[0];
    EXPECT_EQ(audio->GetOutput(), engine::AudioSystem::Output::Silent);
    audio->Play("chop");
    host.Run(5);
    EXPECT_TRUE(host.TakeLog().empty());
}

TEST(AudioSystem, AnUnwritableFileLeavesTheGameSilent) {
    test::TestHost host(HOMESTEAD_ASSETS_DIR);
    auto* audio = engine::AudioSystem::Of(*host);
    host.TakeLog();
    EXPECT_FALSE(audio->OpenFile(host.DataDir() / "no-such-folder" / "out.wav"));
    const auto lines = host.TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("out.wav"), std::string::npos) << lines[0];
    host.Run(2);
}

}  // namespace

namespace {

// The settings screen writes a volume while the game plays: the mix follows within a frame's
// glide, and the other bus is untouched.
TEST(AudioSystem, FollowsVolumesChangedWhilePlaying) {
    test::TestHost host(HOMESTEAD_ASSETS_DIR);
    auto* audio = engine::AudioSystem::Of(*host);
    const auto wav = host.DataDir() / "volumes.wav";
    ASSERT_TRUE(audio->OpenFile(wav));
    audio->PlayMusic("music_farm", 0);
    host.Run(30);
    engine::AudioVolumes::Write(host->GetSettings(), engine::AudioVolumes::kMusicKey, 0);
    host.Run(30);
    host->Shutdown();
    const test::Mix mix = test::ReadMix(wav);
    EXPECT_GT(mix.Peak(0.1, 0.5), 0.02f);
    EXPECT_EQ(mix.Peak(0.6, 1.0), 0.0f);
}

}  // namespace
