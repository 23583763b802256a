#include <benchmark/benchmark.h>

#include "app/Bootstrap.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Host.h"
#include "engine/data/Assets.h"

namespace {

// A frame of n animated characters: each walks (a looping clip of two curves) while its
// controller sets "MoveSpeed" by id and "Grounded" by name, as the player does every frame.
void BM_AnimatorFrame(benchmark::State& state) {
    engine::HostConfig config;
    config.assetsDir = HOMESTEAD_ASSETS_DIR;
    config.logToFile = false;
    auto host = app::MakeHost(config);
    host->GetLog().SetEchoToStderr(false);
    const auto* machine = engine::AnimationSystem::Of(*host)->Controller("Player");
    if (!machine) {
        state.SkipWithError("no Player state machine");
        return;
    }
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < int(state.range(0)); ++i) {
        auto& a = host->CreateObject("model").AddComponent<engine::Animator>();
        a.controller = engine::AssetRef<engine::AnimatorController>("Player", machine);
        animators.push_back(&a);
    }
    static const int moveSpeed = engine::Animator::StringToHash("MoveSpeed");
    host->Frame(1 / 60.0f);
    for (auto _ : state) {
        for (engine::Animator* a : animators) {
            a->SetFloat(moveSpeed, 1.0f);
            a->SetBool("Grounded", true);
        }
        host->Frame(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
