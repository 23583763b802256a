#include <benchmark/benchmark.h>

#include <vector>

#include "app/Bootstrap.h"
#include "Goals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace {

// What a busy frame costs the main thread: 100 positional effects started at once. Each start
// is a name lookup and a push onto the mixer's queue; the mixing happens elsewhere.
void BM_Start100Effects(benchmark::State& state) {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    auto* audio = engine::AudioSystem::Of(*host);
    audio->OpenFile("/dev/null");
    const char* names[] = {"chop", "footstep_grass", "dig", "splash", "pickup"};
    std::vector<float> drain(2 * 256);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) audio->PlayAt(names[i % 5], {float(i % 20), 0, float(i / 20)});
        state.PauseTiming();
        audio->GetMixer().Render(drain.data(), 256);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start100Effects)->Unit(benchmark::kMicrosecond);

// One second of sound with every effect voice busy, two ambience loops and the music: the
// mixer's work per second of playing, on one core.
void BM_MixOneSecond64Voices(benchmark::State& state) {
    const engine::SoundClip clip(std::vector<float>(engine::SoundClip::kSampleRate * 20, 0.01f));
    engine::Mixer mixer;
    auto fill = [&] {
        engine::AudioRequest r;
        r.kind = engine::AudioRequest::Kind::Silence;
        mixer.Requests().Push(r);
        for (int i = 0; i < engine::Mixer::kEffectVoices; ++i) {
            r = {};
            r.clip = &clip;
            r.pan = float(i % 9) / 4 - 1;
            mixer.Requests().Push(r);
        }
        for (int slot = 0; slot < 2; ++slot) {
            r = {};
            r.kind = engine::AudioRequest::Kind::Loop;
            r.clip = &clip;
            r.slot = slot;
            mixer.Requests().Push(r);
        }
        r = {};
        r.kind = engine::AudioRequest::Kind::Music;
        r.clip = &clip;
        mixer.Requests().Push(r);
    };
    std::vector<float> block(2 * 1024);
    int seconds = 0;
    for (auto _ : state) {
        if (seconds++ % 15 == 0) fill();  // the effects are 20 s long: refilled before they end
        for (int done = 0; done < engine::SoundClip::kSampleRate; done += 1024) mixer.Render(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixOneSecond64Voices)->Unit(benchmark::kMillisecond);

const bool kStarts = bench::AddGoal({"audio-100-starts-main-thread", "BM_Start100Effects", "", 0.0001});
// A tenth of a core for a second of sound: the mixer keeps up with ten times the work.
const bool kMix = bench::AddGoal({"audio-mix-64-voices-per-second", "BM_MixOneSecond64Voices", "", 0.1});

}  // namespace
