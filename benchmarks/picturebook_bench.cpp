/*
 * Times building the picture book scene and turning its pages, with every second kind registered
 * in the store beforehand. Both loops clear the world's log each round, inside the timing.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/store.h"
#include "picturebook/picture_book_scene.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

// Every other kind found, so that a page mixes portraits and placeholders.
void findEveryOtherKind(testing_support::HeadlessStage& world) {
    for (int kind = 0; kind < PictureBookScene::kKindCount; kind += 2) {
        world.store().setBool(SaveData::getRegisterKey(kind), true);
    }
}

void BM_PictureBookCreate(benchmark::State& state) {
    testing_support::HeadlessStage world;
    findEveryOtherKind(world);
    for (auto _ : state) {
        // The scene is destroyed at the end of each round, so its teardown is timed too.
        std::unique_ptr<engine::Scene> scene = PictureBookScene::createScene();
        benchmark::DoNotOptimize(scene.get());
        world.clearLog();
    }
}
BENCHMARK(BM_PictureBookCreate)->Unit(benchmark::kMicrosecond);

void BM_PictureBookTurnPage(benchmark::State& state) {
    testing_support::HeadlessStage world;
    findEveryOtherKind(world);
    std::unique_ptr<engine::Scene> scene = PictureBookScene::createScene();
    // Fetched before the move below empties the pointer; the cast relies on the book being the
    // scene's first child.
    auto* book = static_cast<PictureBookScene*>(scene->children()[0].get());
    world.stage().runWithScene(std::move(scene));
    for (auto _ : state) {
        book->nextPage();
        world.clearLog();
    }
}
BENCHMARK(BM_PictureBookTurnPage)->Unit(benchmark::kMicrosecond);

}  // namespace
