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

// Back after an hour or more: 30 attempts into an empty tank.
void BM_CreateWFwithTime30(benchmark::State& state) {
    Tank tank;
    WF_Manager manager(&tank.layer());
    SaveData::writeTime(SaveKey::kExitTime, tank.world().clock().now() - 3600);
    for (auto _ : state) {
        manager.createWFwithTime(3600);
        state.PauseTiming();
        tank.empty(manager);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWFwithTime30)->Unit(benchmark::kMicrosecond);

// Leaving the tank view with a full tank: the tank and the weights in one batch of the store.
void BM_SaveTankAndWeights(benchmark::State& state) {
    Tank tank;
    WF_Manager manager(&tank.layer());
    for (int i = 0; i < WF_Manager::kCapacity; ++i) manager.createWF(i);
    for (auto _ : state) {
        {
            const engine::StoreBatch batch(tank.world().store());
            manager.saveWFsExistance();
            WF_Manager::saveWFsProbability();
        }
        state.PauseTiming();
        tank.world().clearLog();
        state.ResumeTiming();
    }
    tank.empty(manager);
}
BENCHMARK(BM_SaveTankAndWeights)->Unit(benchmark::kMicrosecond);

}  // namespace
