#include <memory>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "shop/button_item_buy.h"
#include "shop/popup_item_buy.h"
#include "shop/shop_scene.h"
#include "support/headless_stage.h"

namespace {

// Building the shop's scene, from the purge of the picture cache to the event listeners. Each
// round also frees the scene.
void BM_ShopCreateScene(benchmark::State& state) {
    testing_support::HeadlessStage world;
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = ShopScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_ShopCreateScene)->Unit(benchmark::kMicrosecond);

// The tank family's button opening its list over the running shop: four new items, the panel,
// the icons with their prices and the close button. Each round also closes the list and frees
// it with its items, so the figure is an upper bound for the opening alone.
void BM_ShopOpenItemList(benchmark::State& state) {
    testing_support::HeadlessStage world;
    world.stage().runWithScene(ShopScene::createScene());
    auto& shop = static_cast<ShopScene&>(*world.stage().runningScene()->children().front());
    Button& tankFamily = *shop.buttons()[1];
    for (auto _ : state) {
        tankFamily.tapAction();
        auto* list = static_cast<Popup_ItemBuy*>(shop.children().back().get());
        benchmark::DoNotOptimize(list);
        list->closePopup();
        world.stage().freeReleasedNodes();
    }
}
BENCHMARK(BM_ShopOpenItemList)->Unit(benchmark::kMicrosecond);

}  // namespace
