#include <memory>

#include <benchmark/benchmark.h>

#include "engine/node.h"
#include "engine/store.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

// A headless engine with a running scene and a plain layer standing in for the tank view.
class Tank {
public:
    Tank() {
        std::unique_ptr<engine::Scene> scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        world_.stage().runWithScene(std::move(scene));
    }

    engine::Layer& layer() { return *layer_; }
    testing_support::HeadlessStage& world() { return world_; }

    // Takes every water flea and its sprite out, and lets the stage free the sprites.
    void empty(WF_Manager& manager) {
        while (manager.getWFCount() > 0) {
            manager.getMadeWFs(0)->removeSprite();
            manager.deleteWF(0);
        }
        world_.runFrames(1);
        world_.clearLog();
    }

private:
    testing_support::HeadlessStage world_;
    engine::Layer* layer_ = nullptr;
};

// Draws a kind from weights that give every kind a chance, and builds the water flea.
void BM_JudgeMakeKindAndBuild(benchmark::State& state) {
    Tank tank;
    WF_Manager manager(nullptr);
    WF_Manager::wfProbability.fill(100);
    int built = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.judgeMakeKind());
        if (++built == WF_Manager::kCapacity) {
            state.PauseTiming();
            manager.initMakePos();
            built = 0;
            state.ResumeTiming();
        }
    }
    WF_Manager::resetProbability();
}
BENCHMARK(BM_JudgeMakeKindAndBuild)->Unit(benchmark::kMicrosecond);

// The minute tick's rot check over a full tank in which nothing has rotted.
void BM_CheckFreshnessFullTank(benchmark::State& state) {
    Tank tank;
    WF_Manager manager(&tank.layer());
    for (int i = 0; i < WF_Manager::kCapacity; ++i) manager.createWF(i % 30);
    for (auto _ : state) manager.checkWF_Freshness();
    tank.empty(manager);
}
BENCHMARK(BM_CheckFreshnessFullTank)->Unit(benchmark::kMicrosecond);

// Back after an hour, a day, a week and a year: 30 attempts into an empty tank each time, since
// the catch-up stops at 30 whatever the time away.
void BM_CreateWFwithTime(benchmark::State& state) {
    Tank tank;
    WF_Manager manager(&tank.layer());
    const int away = static_cast<int>(state.range(0));
    SaveData::writeTime(SaveKey::kExitTime, tank.world().clock().now() - away);
    for (auto _ : state) {
        manager.createWFwithTime(away);
        state.PauseTiming();
        tank.empty(manager);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWFwithTime)->Arg(3600)->Arg(86400)->Arg(604800)->Arg(31536000)->Unit(benchmark::kMicrosecond);

}  // namespace
