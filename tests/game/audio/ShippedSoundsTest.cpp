/*
 * Loads the shipped sounds and checks them by name and together in one mix. Both tests go through
 * Library, which ties a log to the sound library writing to it and collects the lines, so a lookup
 * that logs a complaint fails the first test even when it returns a clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace {

// Every sound the game and its content ask for by name.
const std::vector<std::string> kNamed = {
    "footstep_grass", "footstep_wood", "jump", "land", "chop", "tree_fall", "dig", "cast", "splash", "catch",
    "pickup", "eat", "craft", "build_place", "build_refused", "window_open", "window_close", "button", "save",
    "door", "portal", "ambience_day", "ambience_night", "music_farm", "music_meadow"};

// The log is declared before sounds because sounds is built with a reference to it. The listener
// captures this, so a Library must stay where it was made and not be copied or moved.
struct Library {
    Library() {
        log.SetEchoToStderr(false);
        log.AddListener([this](std::string_view l) { lines.emplace_back(l); });
    }
    engine::Log log;
    std::vector<std::string> lines;
    engine::SoundLibrary sounds{std::filesystem::path(HOMESTEAD_ASSETS_DIR) / "sounds", log};
};

TEST(ShippedSounds, EveryNamedSoundLoads) {
    Library library;
    for (const std::string& name : kNamed) {
        const engine::SoundClip* clip = library.sounds.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LT(clip->Seconds(), 30) << name;
        // The loops are whole seconds long; a decoder's padding left on would be a gap at the seam.
        if (name.starts_with("ambience") || name.starts_with("music")) {
            EXPECT_NEAR(clip->Seconds(), std::round(clip->Seconds()), 1e-3) << name;
        }
    }
    // The message is built only on failure, when there is a first line to show.
    EXPECT_TRUE(library.lines.empty()) << library.lines.front();
}

// The worst moment: every effect several times over, both ambience loops and the music, all
// at full volume.
TEST(ShippedSounds, EverythingAtOnceAtFullVolumeNeverClips) {
    Library library;
    engine::Mixer mixer;
    engine::AudioRequest volumes;
    volumes.kind = engine::AudioRequest::Kind::Volumes;
    mixer.Requests().Push(volumes);
    int slot = 0;
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : kNamed) {
            engine::AudioRequest r;
            r.clip = library.sounds.Find(name);
            // The three rounds pan to -1, 0 and 1.
            r.pan = round - 1.0f;
            if (name.starts_with("ambience")) {
                r.kind = engine::AudioRequest::Kind::Loop;
                // The slot keeps counting across rounds and wraps, so later loops are sent to
                // slots already used.
                r.slot = slot++ % engine::Mixer::kLoopSlots;
            } else if (name.starts_with("music")) {
                r.kind = engine::AudioRequest::Kind::Music;
            }
            mixer.Requests().Push(r);
        }
    std::vector<float> out(2 * 44100 * 3);
    // Render counts in frames and the buffer holds two floats for each, hence the half.
    mixer.Render(out.data(), out.size() / 2);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, engine::Mixer::kCeiling + 1e-6f);
    // A mix that is merely quiet would pass the ceiling check, so it must also be loud.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(std::lround(peak * 32767), 32767);
}

}  // namespace
