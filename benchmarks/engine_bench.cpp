/*
 * Times one stage tick over 30 picture-less nodes in a running scene, with no drawing. Each node
 * carries two action chains that end in a call starting the next round, so the pulsing and
 * drifting go on however many ticks the benchmark runs. The chains are set up before the timed
 * loop, which does nothing but tick.
 */
#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/engine.h"
#include "support/headless_stage.h"

namespace {

namespace act = engine::actions;

// Keeps a water-flea-like sprite busy: a pulse that re-arms itself, an in-place hop beside it,
// and a slow drift.
void pulse(engine::Node* node) {
    node->runAction(act::sequence(act::scaleTo(0.25f, 0.735f), act::scaleTo(0.25f, 0.7f), act::scaleTo(0.25f, 0.665f),
                                  act::scaleTo(0.25f, 0.7f), act::delay(1.5f), act::call([node] { pulse(node); })));
    node->runAction(act::jumpBy(1.0f, {0, 0}, 10.0f, 1));
}

void drift(engine::Node* node, int step) {
    // The target depends on the step alone, so runs repeat: step 10 gives x = 375 + 120 = 495 and
    // y = 667 + 70 = 737.
    const engine::Vec2 target{375.0f + float((step * 37) % 500 - 250), 667.0f + float((step * 53) % 340 - 120)};
    node->runAction(act::sequence(act::moveTo(8.0f, target), act::delay(1.0f),
                                  act::call([node, step] { drift(node, step + 1); })));
}

void BM_FrameWithThirtySwimmingSprites(benchmark::State& state) {
    testing_support::HeadlessStage world;
    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create(), 10);
    for (int i = 0; i < 30; ++i) {
        auto sprite = engine::Node::create();
        sprite->setContentSize({120, 120});
        engine::Node* node = layer->addChild(std::move(sprite));
        node->setPosition(375.0f + float(i % 6) * 100.0f - 250.0f, 667.0f + float(i / 6) * 85.0f - 120.0f);
        pulse(node);
        drift(node, i);
    }
    world.stage().runWithScene(std::move(scene));
    for (auto _ : state) {
        world.stage().tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithThirtySwimmingSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
