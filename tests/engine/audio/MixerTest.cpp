/*
 * Feeds requests to a Mixer and compares the rendered samples with values worked out by hand.
 * Clips of one constant value make this possible: whatever the position in the clip, an output
 * sample is that value times the gains in force. Requests go in through the queue and Render acts
 * on them, so a test pushes first and renders afterwards. The last test takes the queue alone and
 * runs it between one pushing and one popping thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace {

using engine::AudioRequest;
using engine::Mixer;
using engine::SoundClip;

SoundClip Constant(float value, double seconds) {
    return SoundClip(std::vector<float>(std::size_t(seconds * SoundClip::kSampleRate), value));
}

// The mixer's interleaved output split into channels; Peak relies on both having the same length.
struct Stereo {
    std::vector<float> left, right;
    float Peak() const {
        float p = 0;
        for (std::size_t i = 0; i < left.size(); ++i) p = std::max({p, std::abs(left[i]), std::abs(right[i])});
        return p;
    }
};

// Renders in blocks of 512 frames with a shorter last one, so state such as fades and clip
// positions has to carry over from block to block.
Stereo Render(Mixer& mixer, double seconds) {
    const auto frames = std::size_t(seconds * SoundClip::kSampleRate);
    std::vector<float> block(2 * 512);
    Stereo out;
    for (std::size_t done = 0; done < frames; done += 512) {
        const std::size_t n = std::min<std::size_t>(512, frames - done);
        mixer.Render(block.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            out.left.push_back(block[2 * i]);
            out.right.push_back(block[2 * i + 1]);
        }
    }
    return out;
}

// The kind stays at its default, which plays the clip once. The request holds a pointer, so the
// clip must outlive the rendering; the tests declare clips before the mixer.
AudioRequest Effect(const SoundClip& clip, float gain = 1, float pan = 0) {
    AudioRequest r;
    r.clip = &clip;
    r.gain = gain;
    r.pan = pan;
    return r;
}

AudioRequest Volumes(float master, float music, float effects) {
    AudioRequest r;
    r.kind = AudioRequest::Kind::Volumes;
    r.master = master;
    r.music = music;
    r.effects = effects;
    return r;
}

AudioRequest Music(const SoundClip* clip, float seconds) {
    AudioRequest r;
    r.kind = AudioRequest::Kind::Music;
    r.clip = clip;
    r.seconds = seconds;
    return r;
}

TEST(Mixer, PansWithConstantPower) {
    const SoundClip clip = Constant(0.25f, 0.1);
    struct Case {
        float pan, left, right;
    };
    // Constant power means left² + right² does not change: the centre gives 0.25² + 0.25² = 0.125,
    // and a hard pan gives 0.3536² = 0.125 on one side.
    for (const Case c : {Case{-1, 0.3536f, 0}, Case{0, 0.25f, 0.25f}, Case{1, 0, 0.3536f}}) {
        Mixer mixer;
        mixer.Requests().Push(Effect(clip, 1, c.pan));
        const Stereo out = Render(mixer, 0.05);
        EXPECT_NEAR(out.left[100], c.left, 1e-3) << "pan " << c.pan;
        EXPECT_NEAR(out.right[100], c.right, 1e-3) << "pan " << c.pan;
    }
}

TEST(Mixer, OneShotsEndAndLoopsGoOn) {
    const SoundClip clip = Constant(0.2f, 0.1);
    Mixer mixer;
    mixer.Requests().Push(Effect(clip));
    AudioRequest loop;
    loop.kind = AudioRequest::Kind::Loop;
    loop.clip = &clip;
    loop.slot = 2;
    loop.gain = 0.5f;
    mixer.Requests().Push(loop);
    const Stereo out = Render(mixer, 0.5);
    EXPECT_NEAR(out.left[SoundClip::kSampleRate / 20], 0.3f, 1e-3);  // both
    EXPECT_NEAR(out.left.back(), 0.1f, 1e-3);                         // the loop alone, 4 lengths on
    // The finished one-shot must give its voice back, not merely fall silent.
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

// A volume of 0 on one bus leaves the other exactly as it was, from the very first sample.
TEST(Mixer, BusVolumesScaleTheirOwnVoicesOnly) {
    const SoundClip effect = Constant(0.1f, 1), music = Constant(0.3f, 1);
    struct Case {
        float musicVolume, effectsVolume, expected;
    };
    // In the last case the effect gives 0.1 and the music 0.5 * 0.3 = 0.15, together 0.25.
    for (const Case c : {Case{0, 1, 0.1f}, Case{1, 0, 0.3f}, Case{0.5f, 1, 0.25f}}) {
        Mixer mixer;
        // The volumes go in ahead of the sounds, and the music has a fade of 0 seconds, so sample
        // 0 can already be at its final level.
        mixer.Requests().Push(Volumes(1, c.musicVolume, c.effectsVolume));
        mixer.Requests().Push(Effect(effect));
        mixer.Requests().Push(Music(&music, 0));
        const Stereo out = Render(mixer, 0.2);
        EXPECT_NEAR(out.left[0], c.expected, 1e-4) << c.musicVolume << " " << c.effectsVolume;
        EXPECT_NEAR(out.left.back(), c.expected, 1e-4);
    }
}

TEST(Mixer, MusicCrossFades) {
    const SoundClip a = Constant(0.2f, 4), b = Constant(0.4f, 4);
    Mixer mixer;
    mixer.Requests().Push(Music(&a, 0));
    // Lets the first piece sound at full level, so that the second one has something to fade from.
    Render(mixer, 0.1);
    mixer.Requests().Push(Music(&b, 1));
    const Stereo out = Render(mixer, 1.5);
    const std::size_t half = SoundClip::kSampleRate / 2;
    EXPECT_NEAR(out.left[0], 0.2f, 1e-3);
    // Halfway through the one-second fade both pieces count half: 0.1 + 0.2 = 0.3.
    EXPECT_NEAR(out.left[half], 0.5f * 0.2f + 0.5f * 0.4f, 1e-2);
    EXPECT_NEAR(out.left.back(), 0.4f, 1e-4);
    EXPECT_EQ(mixer.ActiveVoices(), 1);  // the old music is gone, not playing at 0
}

TEST(Mixer, EveryVoiceAtFullScaleStaysUnderTheCeiling) {
    const SoundClip loud = Constant(1.0f, 0.5), quiet = Constant(0.05f, 1);
    Mixer mixer;
    // Ten more effects than there are voices. Push's result is not checked, so the queue must have
    // room for all of these and the music.
    for (int i = 0; i < Mixer::kEffectVoices + 10; ++i) mixer.Requests().Push(Effect(loud, 1, i % 2 ? 1.0f : -0.3f));
    mixer.Requests().Push(Music(&loud, 0));
    const Stereo out = Render(mixer, 0.4);
    EXPECT_LE(out.Peak(), Mixer::kCeiling + 1e-6f);
    // A lower bound as well, since a mixer that turned everything far down would also stay under
    // the ceiling.
    EXPECT_GT(out.Peak(), 0.8f);
    // Exactly the ten surplus effects are dropped, so the music does not take up an effect voice.
    EXPECT_EQ(mixer.Dropped(), 10);

    // A quiet sound alone passes untouched.
    Mixer calm;
    calm.Requests().Push(Effect(quiet));
    EXPECT_FLOAT_EQ(Render(calm, 0.1).Peak(), 0.05f);
}

TEST(RequestQueue, HandsOverInOrderAcrossThreadsAndRefusesWhenFull) {
    auto queue = std::make_unique<engine::RequestQueue>();
    AudioRequest r;
    for (std::size_t i = 0; i < engine::RequestQueue::kCapacity; ++i) ASSERT_TRUE(queue->Push(r));
    EXPECT_FALSE(queue->Push(r));
    // Empties the queue, so the consumer's first request is the one with slot 0.
    while (queue->Pop(r)) {}

    constexpr int kCount = 200000;
    std::thread consumer([&] {
        AudioRequest got;
        for (int expected = 0; expected < kCount;)
            if (queue->Pop(got)) {
                // The slot serves as a serial number: a lost, repeated or swapped request breaks
                // the count.
                ASSERT_EQ(got.slot, expected);
                ++expected;
            }
    });
    for (int i = 0; i < kCount;) {
        r.slot = i;
        // Moves on only after a successful push; when the queue is full the same number is tried
        // again.
        if (queue->Push(r)) ++i;
    }
    // The thread uses the queue by reference, so it must end before the queue is destroyed.
    consumer.join();
}

}  // namespace
